#include "descriptions/description_commands.h"

#include <gtest/gtest.h>

#include "description_cases.h"
#include "support/scripted_messenger.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

using testing::ProjectFolder;
using testing::ScriptedMessenger;
using Kind = ScriptedMessenger::Kind;

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DescriptionCommands, SaveDialogsStartInTheProjectFolder) {
    ProjectFolder project;
    ScriptedMessenger messenger;
    Build_EDS_File(project.path(), messenger);
    Build_ESI_File(project.path(), messenger);
    ASSERT_EQ(messenger.saveRequests.size(), 2u);
    EXPECT_EQ(messenger.saveRequests[0].folder, project.path());
    EXPECT_EQ(messenger.saveRequests[0].filter, "Electronic Data Sheet (*.eds)");
    EXPECT_EQ(messenger.saveRequests[0].defaultSuffix, "eds");
    EXPECT_EQ(messenger.saveRequests[1].folder, project.path());
    EXPECT_EQ(messenger.saveRequests[1].filter, "EtherCAT ESI File (*.xml)");
    EXPECT_EQ(messenger.saveRequests[1].defaultSuffix, "xml");
    // Cancelled: nothing shown, nothing written.
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(QDir(project.path()).entryList(QDir::Files), QStringList());
}

TEST(DescriptionCommands, EdsReplacesAnExistingFileWithoutAsking) {
    ProjectFolder project;
    project.write("out.eds", "old");
    ScriptedMessenger messenger;
    messenger.savePaths.push_back(project.filePath("out.eds"));
    Build_EDS_File(project.path(), messenger);
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_TRUE(read(project.filePath("out.eds")).startsWith("[FileInfo]\r\n"));
}

TEST(DescriptionCommands, EsiAsksBeforeReplacingAFile) {
    for (const bool yes : {false, true}) {
        ProjectFolder project;
        project.write("out.xml", "old");
        ScriptedMessenger messenger;
        messenger.savePaths.push_back(project.filePath("out.xml"));
        messenger.answers.push_back(yes);
        Build_ESI_File(project.path(), messenger);
        EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kFileExistsOverwrite});
        EXPECT_EQ(read(project.filePath("out.xml")).startsWith("<?xml"), yes);
    }
}

TEST(DescriptionCommands, EsiWritesANewFileWithoutAsking) {
    ProjectFolder project;
    ScriptedMessenger messenger;
    messenger.savePaths.push_back(project.filePath("new.xml"));
    Build_ESI_File(project.path(), messenger);
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_TRUE(read(project.filePath("new.xml")).startsWith("<?xml"));
}

TEST(DescriptionCommands, StoppedGenerationIsShownAndLeavesTheFile) {
    ProjectFolder project;
    project.write("SDO_Server_CANopen.xml",
                  R"(<SDO_Server_CANopen><SDO_Read><row Index="0x2000" SubIndex="1" NByte="x"/>)"
                  R"(</SDO_Read><SDO_Write/></SDO_Server_CANopen>)");
    project.write("out.eds", "old");
    ScriptedMessenger messenger;
    messenger.savePaths.push_back(project.filePath("out.eds"));
    Build_EDS_File(project.path(), messenger);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].kind, Kind::Error);
    EXPECT_TRUE(messenger.shown[0].message.render().endsWith(
        ", section SDO_Read, row 1: the value \"x\" of NByte is not an integer"));
    EXPECT_EQ(read(project.filePath("out.eds")), "old");
}

}  // namespace
}  // namespace tessellor

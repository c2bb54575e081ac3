/*
 * Drives the two description commands, Build_EDS_File and Build_ESI_File, through a
 * ScriptedMessenger that records save dialogs and shown messages and replays the save paths and
 * Yes/No answers queued on it. Each test makes a throwaway ProjectFolder, queues what the user
 * would pick, runs a command and then checks both the messages shown and the files left on disk. A
 * command returns the path it wrote, or an empty string when it was cancelled, declined or
 * refused. Project files are protected targets, checked through projectFilesIn and
 * checkDescriptionTarget.
 */
#include "descriptions/description_commands.h"

#include <gtest/gtest.h>

#include "description_cases.h"
#include "descriptions/description_file.h"
#include "descriptions/description_texts.h"
#include "support/scripted_messenger.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

using testing::ProjectFolder;
using testing::ScriptedMessenger;
using Kind = ScriptedMessenger::Kind;

// Returns an empty array when the file cannot be opened, so a file that was never written compares
// like an empty one and startsWith checks on it simply fail.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DescriptionCommands, SaveDialogsStartInTheProjectFolder) {
    ProjectFolder project;
    ScriptedMessenger messenger;
    // No save path is queued, so each save dialog comes back cancelled; both requests are still
    // recorded, in call order, EDS first.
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
    // After both cancellations the project folder must still hold no file at all.
    EXPECT_EQ(QDir(project.path()).entryList(QDir::Files), QStringList());
}

// Both commands ask before an existing file is replaced, with No as the default answer.
TEST(DescriptionCommands, AskBeforeReplacingAFile) {
    using Command = QString (*)(const QString&, Messenger&);
    // Each command paired with its target name and the opening bytes of the file it writes, used
    // to tell new content from the "old" marker.
    const struct {
        Command command;
        const char* file;
        const char* written;
    } commands[] = {{Build_EDS_File, "out.eds", "[FileInfo]\r\n"},
                    {Build_ESI_File, "out.xml", "<?xml"}};
    for (const auto& c : commands) {
        for (const bool yes : {false, true}) {
            ProjectFolder project;
            project.write(c.file, "old");
            ScriptedMessenger messenger;
            messenger.savePaths.push_back(project.filePath(c.file));
            messenger.answers.push_back(yes);
            const QString written = c.command(project.path(), messenger);
            // Exactly one message is shown for either answer, and it is the overwrite question.
            EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kFileExistsOverwrite});
            EXPECT_TRUE(messenger.shown.at(0).defaultsToNo);
            // With No the file keeps "old"; with Yes it starts with the command's own opening
            // bytes.
            EXPECT_EQ(read(project.filePath(c.file)).startsWith(c.written), yes) << c.file;
            EXPECT_EQ(written, yes ? project.filePath(c.file) : QString());
        }
    }
}

// A description file never replaces a file of the project, present or not, a file of its bin
// folder, or what a link leads to among them; the refusal names the target.
TEST(DescriptionCommands, ProjectFilesAreNeverTargets) {
    ProjectFolder project;
    project.write("ParGen.xml", "<Par_Gen/>");
    project.write("bin/bank1.bin", "image");
    ASSERT_TRUE(QFile::link(project.filePath("ParGen.xml"), project.filePath("link.eds")));
    ASSERT_TRUE(QDir(project.path()).mkdir("sub"));
    // Three kinds of refusal: project files by name whether written here or not, anything under
    // bin whether present or not, and paths that reach ParGen.xml indirectly, through a ".."
    // segment or through the link made above.
    const QString refused[] = {
        "ParGen.xml",      "EtherCAT_Slave.xml",     "EtherCAT_Slave_Group.xml",
        "PDO_CANopen.xml", "SDO_Client_CANopen.xml", "SDO_Server_CANopen.xml",
        "bin/bank1.bin",   "bin/other.eds",          "sub/../ParGen.xml",
        "link.eds"};
    // Contents kept to prove afterwards that no refused target was touched, even though Yes is
    // queued for every run.
    const QMap<QString, QByteArray> before = {{"ParGen.xml", project.read("ParGen.xml")},
                                              {"bin/bank1.bin", project.read("bin/bank1.bin")}};
    for (const QString& name : refused) {
        for (const auto command : {Build_EDS_File, Build_ESI_File}) {
            ScriptedMessenger messenger;
            messenger.savePaths.push_back(project.filePath(name));
            messenger.answers.push_back(true);
            EXPECT_EQ(command(project.path(), messenger), QString()) << name.toStdString();
            ASSERT_EQ(messenger.shown.size(), 1u) << name.toStdString();
            EXPECT_EQ(messenger.shown[0].kind, Kind::Error);
            EXPECT_EQ(messenger.shown[0].message,
                      Message(texts::kProjectFileTarget)
                          .value(QDir::toNativeSeparators(project.filePath(name))));
        }
    }
    for (const auto& [name, content] : before.asKeyValueRange())
        EXPECT_EQ(project.read(name), content);
    // Only the two files made here may remain at the top level, so a refused command must leave no
    // new file there.
    QStringList left = QDir(project.path()).entryList(QDir::Files | QDir::System);
    left.sort();
    EXPECT_EQ(left, QStringList({"ParGen.xml", "link.eds"}));
    EXPECT_FALSE(QFileInfo::exists(project.filePath("bin/other.eds")));

    // The check is by exact file, not by name: a project file's stem with another suffix, or a
    // project file's name inside a subfolder, is accepted.
    const ProjectFiles files = projectFilesIn(project.path());
    EXPECT_TRUE(checkDescriptionTarget(files, project.filePath("ParGen.eds")));
    EXPECT_TRUE(checkDescriptionTarget(files, project.filePath("sub/ParGen.xml")));
}

TEST(DescriptionCommands, EsiWritesANewFileWithoutAsking) {
    ProjectFolder project;
    ScriptedMessenger messenger;
    messenger.savePaths.push_back(project.filePath("new.xml"));
    Build_ESI_File(project.path(), messenger);
    // No answer is queued, and none is needed: a path that does not exist yet raises no question.
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_TRUE(read(project.filePath("new.xml")).startsWith("<?xml"));
}

TEST(DescriptionCommands, StoppedGenerationIsShownAndLeavesTheFile) {
    ProjectFolder project;
    // The NByte value "x" is not an integer, so generation stops, after the overwrite question was
    // already answered Yes.
    project.write("SDO_Server_CANopen.xml",
                  R"(<SDO_Server_CANopen><SDO_Read><row Index="0x2000" SubIndex="1" NByte="x"/>)"
                  R"(</SDO_Read><SDO_Write/></SDO_Server_CANopen>)");
    project.write("out.eds", "old");
    ScriptedMessenger messenger;
    messenger.savePaths.push_back(project.filePath("out.eds"));
    messenger.answers.push_back(true);
    Build_EDS_File(project.path(), messenger);
    // Two messages in order: the overwrite question, then the generation error naming the section
    // and row.
    ASSERT_EQ(messenger.shown.size(), 2u);
    EXPECT_EQ(messenger.shown[1].kind, Kind::Error);
    EXPECT_TRUE(messenger.shown[1].message.render().endsWith(
        ", section SDO_Read, row 1: the value \"x\" of NByte is not an integer"));
    // Generation stops before anything is written, so the target keeps its old bytes despite the
    // Yes.
    EXPECT_EQ(read(project.filePath("out.eds")), "old");
}

}  // namespace
}  // namespace tessellor

/*
 * Tests the main window's buttons that write device description files, a CANopen EDS and an
 * EtherCAT ESI. The fixture opens the window on an empty project. The scripted messenger supplies
 * the save path and the answer to the overwrite question, and it records the save request and
 * every text shown. The tests check the folder and file type offered, that a yes replaces the file
 * and the status line names it in the current language, and that a no leaves the file alone. A
 * project file that cannot be read stops the EDS with an error, and no file is written.
 */
#include <QFile>
#include <QLabel>

#include "main_window_fixture.h"
#include "text/text_indices.h"
#include "text/text_table.h"

namespace tessellor::testing {
namespace {

class DescriptionButtonsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        makeFolder(QStringLiteral("PROJECTS/Line 7"));
        writeSettings("<lastproj><projectname>Line 7</projectname></lastproj>");
        start();
    }

    // Returns empty bytes when the file cannot be opened, so a missing file never matches any
    // expected content.
    QByteArray read(const QString& relative) const {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The path is relative to the test folder, and path() turns it into the absolute path the
    // window uses.
    const QString project = QStringLiteral("PROJECTS/Line 7");
};

// The window says where the file went: in the status lines, which follow the language.
TEST_F(DescriptionButtonsTest, EdsFileReplacedOnYesIsNamedInTheStatusLines) {
    writeFile(project + "/out.eds", "old");
    // The queued path answers the save dialog, and the queued true answers yes to the overwrite
    // question.
    messenger.savePaths.push_back(path(project + "/out.eds"));
    messenger.answers.push_back(true);
    click("Btn_CANopen_EDS");
    ASSERT_EQ(messenger.saveRequests.size(), 1u);
    EXPECT_EQ(QDir(messenger.saveRequests[0].folder), QDir(path(project)));
    EXPECT_EQ(messenger.saveRequests[0].defaultSuffix, "eds");
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kFileExistsOverwrite});
    // The old content is gone. The new file begins with its [FileInfo] section and CRLF line ends.
    EXPECT_TRUE(read(project + "/out.eds").startsWith("[FileInfo]\r\n"));
    const QLabel* status = find<QLabel>(window.get(), "L_Status");
    const QString file = QDir::toNativeSeparators(path(project + "/out.eds"));
    EXPECT_EQ(status->text(), "EDS file written: " + file);
    // The scoped table gives the status text a German wording. Change_Language rebuilds the status
    // line from that table and keeps the file name.
    const ScopedUiTexts german({QStringLiteral("STR3001 = ¶EDS-Datei geschrieben: ¶")});
    window->Change_Language();
    EXPECT_EQ(status->text(), "EDS-Datei geschrieben: " + file);
}

TEST_F(DescriptionButtonsTest, EsiFileAsksBeforeReplacing) {
    writeFile(project + "/out.xml", "old");
    messenger.savePaths.push_back(path(project + "/out.xml"));
    // A no answer leaves both the file and the status line untouched.
    messenger.answers.push_back(false);
    click("Btn_EtherCAT_ESI_File");
    ASSERT_EQ(messenger.saveRequests.size(), 1u);
    EXPECT_EQ(QDir(messenger.saveRequests[0].folder), QDir(path(project)));
    EXPECT_EQ(messenger.saveRequests[0].filter, "EtherCAT ESI File (*.xml)");
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kFileExistsOverwrite});
    EXPECT_EQ(read(project + "/out.xml"), "old");
    EXPECT_EQ(find<QLabel>(window.get(), "L_Status")->text(), "");
}

TEST_F(DescriptionButtonsTest, StoppedGenerationIsShownAsAnError) {
    // The PDO file stops after its opening tag. Generation halts with an error naming it, and
    // out.eds, which did not exist before, is not created.
    writeFile(project + "/PDO_CANopen.xml", "<PDO_CANopen>");
    messenger.savePaths.push_back(path(project + "/out.eds"));
    click("Btn_CANopen_EDS");
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].kind, ScriptedMessenger::Kind::Error);
    EXPECT_TRUE(messenger.shown[0].message.render().contains("PDO_CANopen.xml"));
    EXPECT_FALSE(QFile::exists(path(project + "/out.eds")));
}

}  // namespace
}  // namespace tessellor::testing

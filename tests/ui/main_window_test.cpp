/*
 * Drives the main window through its start-up, its step buttons and its closing. It checks the
 * messages the scripted messenger records, the dialogs the runner records and the settings file
 * left in the test's program folder. Each test writes the files the start-up reads before it calls
 * start(). Tests that loop call start() again for each case, which replaces the window while the
 * folder and its files carry over from the previous case.
 */
#include <QFile>

#include "app/program_settings.h"
#include "main_window_fixture.h"
#include "text/text_indices.h"
#include "ui/ui_texts.h"

namespace tessellor::testing {
namespace {

// The buttons of steps 2 to 8.
constexpr const char* kConfigurationButtons[] = {"Btn_Prm_Gen",
                                                 "Btn_EtherCAT_Set_Group",
                                                 "Btn_EtherCAT_Set_Access",
                                                 "Btn_SDO_Server_CANopen",
                                                 "Btn_SDO_Client_CANopen",
                                                 "Btn_PDO_CANopen",
                                                 "Btn_CANopen_EDS",
                                                 "Btn_EtherCAT_ESI_File",
                                                 "Btn_CreateBin"};

TEST_F(MainWindowTest, StepButtonsRefuseWithoutConfiguration) {
    start();
    for (const char* name : kConfigurationButtons) {
        SCOPED_TRACE(name);
        // The list is cleared for each button so that each click is judged by the single message
        // it alone adds.
        messenger.shown.clear();
        click(name);
        ASSERT_EQ(messenger.shown.size(), 1u);
        EXPECT_EQ(messenger.shown[0].kind, ScriptedMessenger::Kind::Error);
        EXPECT_EQ(messenger.shown[0].message.render(),
                  "No configuration is open: open or create a configuration first (step 1).");
    }
    // No dialog was shown, so each refusal stopped its button before the button's dialog opened.
    EXPECT_TRUE(shownDialogs.isEmpty());
}

TEST_F(MainWindowTest, StepButtonsPassTheCheckWithConfiguration) {
    makeFolder(QStringLiteral("PROJECTS/Line 7"));
    // The settings name an existing folder under PROJECTS, so the start-up opens it and the check
    // passes; the dialogs each button opens are rejected by the runner, and no message appears.
    writeSettings("<lastproj><projectname>Line 7</projectname></lastproj>");
    start();
    for (const char* name : kConfigurationButtons)
        click(name);
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(MainWindowTest, ButtonsFreeOfConfigurationWorkWithoutOne) {
    start();
    click("Btn_New");
    click("Btn_Open");
    click("Btn_Info");
    click("Btn_Opz");
    // The runner records dialogs by object name, in the order they were shown.
    EXPECT_EQ(shownDialogs,
              QStringList({"TFNew_Project", "TFOpenConf", "TFAbout", "TFSoftOptions"}));
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(MainWindowTest, StartUpRestoresRememberedConfigurationOnlyWhenItsFolderExists) {
    // The first case creates the folder and the second removes it again, because the folder made
    // by the first case persists across iterations.
    for (const bool folderExists : {true, false}) {
        SCOPED_TRACE(folderExists);
        if (folderExists)
            makeFolder(QStringLiteral("PROJECTS/Line 7"));
        else
            ASSERT_TRUE(QDir(path(QStringLiteral("PROJECTS/Line 7"))).removeRecursively());
        writeSettings("<lastproj><projectname>Line 7</projectname></lastproj>");
        start();
        if (folderExists) {
            EXPECT_EQ(activeLine(1), text(texts::kConfigurationOpen));
            EXPECT_EQ(activeLine(2), QStringLiteral("Line 7"));
            // The configuration's file paths are built inside the restored project folder.
            EXPECT_EQ(window->store().files().parGen,
                      path(QStringLiteral("PROJECTS/Line 7/ParGen.xml")));
        } else {
            EXPECT_EQ(activeLine(1), text(texts::kNoConfigurationOpen));
            EXPECT_EQ(activeLine(2), text(texts::kUseStep1));
            // Rebuilding the texts in the current language must keep the two no-configuration
            // lines.
            window->Change_Language();
            EXPECT_EQ(activeLine(1), text(texts::kNoConfigurationOpen));
            EXPECT_EQ(activeLine(2), text(texts::kUseStep1));
        }
        // The remembered name is written back either way.
        EXPECT_TRUE(window->close());
        EXPECT_EQ(readSettingsFile(path(QStringLiteral("Tessellor.xml"))).projectName,
                  QStringLiteral("Line 7"));
    }
}

TEST_F(MainWindowTest, StartUpCreatesWorkingFoldersAndAppliesSavedLanguage) {
    makeFolder(QStringLiteral("LANGUAGE"));
    // Only two texts are translated; the checks read them back from a button caption and a dialog
    // title.
    writeFile(QStringLiteral("LANGUAGE/Deutsch.lng"),
              "STR15 = Neue Konfiguration\nSTR100 = Neue Konfiguration anlegen\n");
    writeSettings("<lastlang><language>Deutsch</language></lastlang>");
    start();
    // The start-up creates all three working folders, although only LANGUAGE was made beforehand.
    for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(QFileInfo(path(QString::fromLatin1(folder))).isDir()) << folder;
    EXPECT_EQ(find<QAbstractButton>(window.get(), "Btn_New")->text(),
              QStringLiteral("Neue Konfiguration"));
    // The dialogs are created after the texts are built.
    EXPECT_EQ(find<QDialog>(window.get(), "TFNew_Project")->windowTitle(),
              QStringLiteral("Neue Konfiguration anlegen"));
}

TEST_F(MainWindowTest, StartUpFallsBackToEnglishWhenLanguageFileIsMissing) {
    writeSettings("<lastlang><language>Deutsch</language></lastlang>");
    start();
    // There is no LANGUAGE/Deutsch.lng, so the saved choice gives way to English in the window's
    // settings.
    EXPECT_EQ(window->settings().language, QStringLiteral("English"));
}

TEST_F(MainWindowTest, UpdateTimerRunsOnlyWithInternetAndUpdateEnabled) {
    struct Case {
        const char* internet;
        const char* update;
        bool active;
    };
    // Only the case with both flags set to "1" runs the timer; "true" is not taken as enabled.
    for (const Case& c : {Case{"1", "0", false}, Case{"0", "1", false}, Case{"1", "1", true},
                          Case{"1", "true", false}}) {
        SCOPED_TRACE(std::string(c.internet) + "/" + c.update);
        writeSettings(QByteArray("<lastinternet><enable_internet>") + c.internet +
                      "</enable_internet><enable_update>" + c.update +
                      "</enable_update></lastinternet>");
        start();
        EXPECT_EQ(window->Timer_Update().isActive(), c.active);
        // The interval is set whether or not the timer runs.
        EXPECT_EQ(window->Timer_Update().interval(), 60000);
    }
}

TEST_F(MainWindowTest, ClosingWritesTheSettingsWhicheverWayItCloses) {
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "Close button" : "close box");
        // The file is removed so that each case starts from a file holding only the one flag, not
        // what the previous case's close wrote.
        QFile::remove(path(QStringLiteral("Tessellor.xml")));
        writeSettings(
            "<lastinternet><Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet>");
        start();
        if (byButton)
            click("Btn_Close");
        else
            window->close();
        // Both ways go through the same close handling, which saves before the window hides.
        EXPECT_FALSE(window->isVisible());
        QFile file(path(QStringLiteral("Tessellor.xml")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // Every flag is written, also those the file that was read did not hold.
        EXPECT_TRUE(
            written.contains("<lastinternet><enable_internet>0</enable_internet>"
                             "<enable_update>0</enable_update>"
                             "<enable_jump_field_tables>0</enable_jump_field_tables>"
                             "<Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
                             "</lastinternet>"))
            << written.constData();
    }
}

// When the settings cannot be written the user sees why and may still close the window.
TEST_F(MainWindowTest, FailedSettingsWriteIsShownAndTheUserMayCloseWithoutThem) {
    // A folder where the settings file should be: it cannot be replaced by a file.
    makeFolder(QStringLiteral("Tessellor.xml"));
    start();
    click("Btn_Close");
    // The failed write keeps the window open: first an error, then a question whether to close
    // anyway; with no answer scripted, the window stays.
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(messenger.shown.size(), 2u);
    EXPECT_EQ(messenger.shown[0].kind, ScriptedMessenger::Kind::Error);
    const auto& parts = messenger.shown[0].message.parts();
    // The error has four parts; the fourth, after the separator, is left unchecked.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0], Message::Part(texts::kCannotWriteFile));
    EXPECT_EQ(parts[1], Message::Part(path(QStringLiteral("Tessellor.xml"))));
    EXPECT_EQ(parts[2], Message::Part(texts::kReasonSeparator));
    EXPECT_EQ(messenger.shown[1].kind, ScriptedMessenger::Kind::Question);
    EXPECT_EQ(messenger.shown[1].message, Message(texts::kCloseWithoutSaving));

    // Answering Yes to the same question lets this close succeed.
    messenger.answers = {true};
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    // The folder that blocks the file is left in place.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Tessellor.xml"))).isDir());
}

// An unreadable settings file: the defaults, one warning naming it and its backup, and the
// file kept under that name when the settings are first written.
TEST_F(MainWindowTest, UnreadableSettingsAreKeptAndTheUserIsToldOnce) {
    // The XML is truncated: the root and lastlang elements are never closed.
    const QByteArray broken = "<Conf_Settings><lastlang><language>Deutsch</language>";
    writeFile(QStringLiteral("Tessellor.xml"), broken);
    start();
    EXPECT_EQ(window->settings().language, QStringLiteral("English"));
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].kind, ScriptedMessenger::Kind::Warning);
    const QString notice = messenger.shown[0].message.render();
    // Only the two ends of the text are compared; what lies between them is not checked.
    EXPECT_TRUE(notice.startsWith("Error! Cannot read the file " + path("Tessellor.xml")));
    EXPECT_TRUE(notice.endsWith("the file is kept as " + path("Tessellor.xml.bak")));

    EXPECT_TRUE(window->close());
    // Closing adds no second warning.
    EXPECT_EQ(messenger.shown.size(), 1u);
    QFile kept(path(QStringLiteral("Tessellor.xml.bak")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), broken);
    // The backup holds the broken bytes unchanged, and the newly written settings no longer ask to
    // keep an unreadable file.
    EXPECT_FALSE(readSettingsFile(path(QStringLiteral("Tessellor.xml"))).keepUnreadableFile);
}

}  // namespace
}  // namespace tessellor::testing

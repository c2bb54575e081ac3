/*
 * Tests the software options dialog, TFSoftOptions, opened with the main window's Btn_Opz. It
 * covers choosing a language among the paged label slots, the yes or no question the messenger
 * records, Cancel and OK, the internet and update check boxes, the manual update check, and the
 * main window's update timer. SoftwareOptionsTest adds helpers to MainWindowTest: copying the
 * shipped language files, finding the dialog and its controls by object name, and clicking a
 * language's label. Update checks get their replies from a LoopbackHttpServer, made into a
 * ServiceUrl in each case.
 */
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTest>

#include "app/program_settings.h"
#include "main_window_fixture.h"
#include "program/version_check.h"
#include "support/loopback_http_server.h"
#include "support/own_version.h"
#include "ui/software_options_dialog.h"
#include "ui/ui_texts.h"

namespace tessellor::testing {
namespace {

// Upper bound in milliseconds for waits on replies and re-enabled controls; qWaitFor returns as
// soon as its condition holds.
constexpr int kWaitMs = 10000;

class SoftwareOptionsTest : public MainWindowTest {
  protected:
    // The language files and pictures the build ships, in the program folder's LANGUAGE.
    void installShippedLanguages() {
        makeFolder(QStringLiteral("LANGUAGE"));
        // QFile::copy fails when the target exists, so each shipped name must be new in the test's
        // LANGUAGE folder.
        const QDir shipped(QStringLiteral(TESSELLOR_LANGUAGE_DIR));
        for (const QString& name : shipped.entryList(QDir::Files)) {
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), path("LANGUAGE/" + name)))
                << name.toStdString();
        }
    }

    // Looked up on each call rather than kept, with find reporting by the dialog's object name
    // under the window.
    ui::TFSoftOptions* options() { return find<ui::TFSoftOptions>(window.get(), "TFSoftOptions"); }

    // Clicks the name of the language in the options dialog's slots.
    void chooseLanguage(const QString& language) {
        // Six label slots per page, as the seven-language test shows; hidden slots are skipped
        // because unused ones are not shown.
        for (int slot = 1; slot <= 6; ++slot) {
            auto* name = options()->findChild<QLabel*>(QStringLiteral("L_Lang%1").arg(slot));
            if (name->isVisible() && name->text() == language) {
                QTest::mouseClick(name, Qt::LeftButton);
                return;
            }
        }
        // Reached when no visible label matches, for instance when the language sits on another
        // page.
        ADD_FAILURE() << "no slot for " << language.toStdString();
    }

    // W defaults to QWidget for checks that need only visibility or the enabled state.
    template <typename W = QWidget>
    W* option(const char* name) {
        return find<W>(options(), name);
    }

    // Tessellor.xml in the program folder is the file readSettingsFile reads back.
    bool settingsFileExists() const { return QFile::exists(path(QStringLiteral("Tessellor.xml"))); }
};

TEST_F(SoftwareOptionsTest, LanguageSwitchShowsAtOnceAndCancelPutsTheOldOneBack) {
    installShippedLanguages();
    start();
    // The English text is kept so it can be compared again after Cancel.
    const QString english = text(texts::kBegin);
    // The answers are used in order; this single true says yes to the language question.
    messenger.answers = {true};
    script = [&](QDialog&) {
        EXPECT_EQ(option<QLabel>("L_Selected_Language")->text(), "Selected Language : English");
        chooseLanguage(QStringLiteral("Deutsch"));
        // The main window changes while the dialog is still open, before OK or Cancel.
        EXPECT_EQ(find<QLabel>(window.get(), "L_Begin")->text(), "Beginn");
        EXPECT_EQ(option<QLabel>("L_Selected_Language")->text(), "Gewählte Sprache : Deutsch");
        option<QPushButton>("Btn_Cancel")->click();
    };
    click("Btn_Opz");

    ASSERT_EQ(messenger.shown.size(), 1u);
    // The question is built from pieces: a text, the old language's name, a text, the new name, a
    // closing text.
    EXPECT_EQ(messenger.shown[0].message, Message(texts::kChangeLanguage)
                                              .value("English")
                                              .text(texts::kChangeLanguageTo)
                                              .value("Deutsch")
                                              .text(texts::kChangeLanguageEnd));
    EXPECT_EQ(window->settings().language, "English");
    // Cancel writes no settings file and leaves the update timer stopped.
    EXPECT_FALSE(settingsFileExists());
    EXPECT_EQ(find<QLabel>(window.get(), "L_Begin")->text(), english);
    EXPECT_FALSE(window->Timer_Update().isActive());
}

// Without a settings file the session's locale chooses the language; a saved language wins.
TEST_F(SoftwareOptionsTest, FirstStartShowsTheLanguageOfTheSessionsLocale) {
    installShippedLanguages();
    // The settings keep the file's name, German, while the slots show the language as Deutsch.
    const ScopedEnvironment german("LANG", "de_DE.UTF-8");
    start();
    EXPECT_EQ(window->settings().language, "German");
    EXPECT_EQ(find<QLabel>(window.get(), "L_Begin")->text(), "Beginn");
    window.reset();

    // The saved Italian entry wins over the German locale, which is still set for this scope.
    writeSettings("<lastlang><language>Italian</language></lastlang>");
    start();
    EXPECT_EQ(window->settings().language, "Italian");
    EXPECT_EQ(find<QLabel>(window.get(), "L_Begin")->text(), "Inizio");
}

// The language already shown is no change: nothing is asked. Qt's own texts (file dialogs,
// standard buttons) follow the language shown, where the system has their translations.
TEST_F(SoftwareOptionsTest, QtsOwnTextsFollowTheLanguageAndTheLanguageShownAsksNothing) {
    installShippedLanguages();
    start();
    const QString lookIn = QStringLiteral("Look in:");
    // Whether Qt's German translation is installed decides if the German Qt text can be checked at
    // all.
    const bool qtTranslated = QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                            QStringLiteral("/qtbase_de.qm"));
    QString germanLookIn;
    messenger.answers = {true};
    script = [&](QDialog&) {
        chooseLanguage(QStringLiteral("English"));
        // English is already shown, so choosing it asks nothing; only the Deutsch choice below
        // asks.
        EXPECT_TRUE(messenger.shown.empty());
        chooseLanguage(QStringLiteral("Deutsch"));
        germanLookIn = QCoreApplication::translate("QFileDialog", "Look in:");
        option<QPushButton>("Btn_Cancel")->click();
    };
    click("Btn_Opz");
    EXPECT_EQ(messenger.shown.size(), 1u);
    if (qtTranslated) {
        EXPECT_EQ(germanLookIn, "Suchen in:");
    }
    // After Cancel, Qt's own text is back in English too.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), lookIn);
}

TEST_F(SoftwareOptionsTest, AnsweringNoKeepsTheLanguage) {
    installShippedLanguages();
    start();
    messenger.answers = {false};
    script = [&](QDialog& dialog) {
        chooseLanguage(QStringLiteral("Italiano"));
        // Answering no leaves the main window in English at once.
        EXPECT_EQ(find<QLabel>(window.get(), "L_Begin")->text(), "Begin");
        // OK is run by calling the dialog's handler directly; it writes the settings file with
        // English.
        static_cast<ui::TFSoftOptions&>(dialog).Btn_OKClick();
    };
    click("Btn_Opz");
    EXPECT_EQ(readSettingsFile(path("Tessellor.xml")).language, "English");
}

TEST_F(SoftwareOptionsTest, LanguagesAreChosenFromTheKeyboard) {
    installShippedLanguages();
    start();
    // Answers in order: no for Italiano, yes for Deutsch.
    messenger.answers = {false, true};
    QStringList focused;
    script = [&](QDialog& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QWidget* first = option("L_Lang1");
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first, Qt::Key_Tab);  // each language once: the flag is no stop
        focused << QApplication::focusWidget()->objectName();
        // Down and Right move forward and Up moves back, wrapping at both ends over the three
        // shipped languages, which gives Lang2, Lang3, Lang1, Lang3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        focused << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // round to the first
        focused << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        focused << QApplication::focusWidget()->objectName();
        // Focus is on L_Lang3, which holds Italiano, as the first recorded question shows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Italian: No
        QTest::keyClick(option("L_Lang2"), Qt::Key_Space);             // German: Yes
        option<QPushButton>("Btn_Cancel")->click();
    };
    click("Btn_Opz");
    EXPECT_EQ(focused, QStringList({"L_Lang2", "L_Lang3", "L_Lang1", "L_Lang3"}));
    ASSERT_EQ(messenger.shown.size(), 2u);
    EXPECT_EQ(messenger.shown[0].message, Message(texts::kChangeLanguage)
                                              .value("English")
                                              .text(texts::kChangeLanguageTo)
                                              .value("Italiano")
                                              .text(texts::kChangeLanguageEnd));
    EXPECT_EQ(messenger.shown[1].message, Message(texts::kChangeLanguage)
                                              .value("English")
                                              .text(texts::kChangeLanguageTo)
                                              .value("Deutsch")
                                              .text(texts::kChangeLanguageEnd));
}

// Every window that shows texts follows the switch: one text of each is checked, so a dialog
// added later is checked too.
TEST_F(SoftwareOptionsTest, OkKeepsTheNewLanguageInEveryWindowAndWritesTheSettings) {
    installShippedLanguages();
    start();
    QStringList englishTitles;
    // Titles are kept by index, so each dialog is compared with its own English title, as long as
    // dialogs() keeps its order.
    for (const QDialog* dialog : window->dialogs())
        englishTitles << dialog->windowTitle();
    messenger.answers = {true};
    script = [&](QDialog&) {
        chooseLanguage(QStringLiteral("Deutsch"));
        // Both boxes start unchecked without a settings file, so one click each turns them on.
        option<QCheckBox>("CB_En_Con")->click();
        option<QCheckBox>("CB_Update")->click();
        option<QPushButton>("Btn_OK")->click();
    };
    click("Btn_Opz");

    EXPECT_EQ(find<QLabel>(window.get(), "L_Begin")->text(), "Beginn");
    // Each dialog's title must differ from its English title after the switch.
    for (qsizetype i = 0; i < window->dialogs().size(); ++i) {
        const QDialog* dialog = window->dialogs()[i];
        EXPECT_NE(dialog->windowTitle(), englishTitles[i]) << dialog->objectName().toStdString();
    }
    // The dialogs make their controls on their first showing, which comes after the switch.
    for (QDialog* dialog : window->dialogs()) {
        // Showing and hiding makes the controls; dialogs without a Btn_Cancel are skipped.
        dialog->show();
        dialog->hide();
        if (auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("Btn_Cancel"))) {
            EXPECT_EQ(cancel->text(), "Abbrechen") << dialog->objectName().toStdString();
        }
    }
    const ProgramSettings saved = readSettingsFile(path("Tessellor.xml"));
    EXPECT_EQ(saved.language, "German");
    EXPECT_TRUE(saved.enableInternet);
    EXPECT_TRUE(saved.enableUpdate);
    // With both boxes on, OK starts the update timer at 60000 ms, one minute.
    EXPECT_TRUE(window->Timer_Update().isActive());
    EXPECT_EQ(window->Timer_Update().interval(), 60000);
}

TEST_F(SoftwareOptionsTest, SevenLanguagesMakeTwoPages) {
    makeFolder(QStringLiteral("LANGUAGE"));
    // Seven empty language files, six per page, give two pages; only A gets a picture, and it is
    // empty.
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"})
        writeFile(QStringLiteral("LANGUAGE/%1.lng").arg(QLatin1String(name)), "");
    writeFile(QStringLiteral("LANGUAGE/A.bmp"), QByteArray());
    start();
    script = [&](QDialog&) {
        EXPECT_EQ(option<QLabel>("L_Page")->text(), "Page 1 / 2");
        EXPECT_FALSE(option("Btn_Previous")->isVisible());
        EXPECT_TRUE(option("Btn_Next")->isVisible());
        EXPECT_TRUE(option("L_Lang6")->isVisible());
        // Slot 2 holds B, which has no picture file.
        EXPECT_FALSE(option("Img_Lang2")->isVisible());  // no picture and no default flag
        option<QPushButton>("Btn_Next")->click();
        EXPECT_EQ(option<QLabel>("L_Page")->text(), "Page 2 / 2");
        EXPECT_TRUE(option("Btn_Previous")->isVisible());
        EXPECT_FALSE(option("Btn_Next")->isVisible());
        // G, the seventh language, fills the first slot of page two.
        EXPECT_EQ(option<QLabel>("L_Lang1")->text(), "G");
        EXPECT_FALSE(option("L_Lang2")->isVisible());
    };
    click("Btn_Opz");
}

TEST_F(SoftwareOptionsTest, InternetBoxEnablesTheUpdateBoxAndItsButton) {
    // Both boxes saved as on make the update timer run from the start.
    writeSettings(
        "<lastinternet><enable_internet>1</enable_internet>"
        "<enable_update>1</enable_update></lastinternet>");
    start();
    EXPECT_TRUE(window->Timer_Update().isActive());
    script = [&](QDialog&) {
        EXPECT_TRUE(option("CB_Update")->isEnabled());
        EXPECT_TRUE(option("Btn_Check_Update")->isEnabled());
        option<QCheckBox>("CB_En_Con")->click();
        EXPECT_FALSE(option("CB_Update")->isEnabled());
        // Unchecking internet disables the update box but keeps its check mark.
        EXPECT_TRUE(option<QCheckBox>("CB_Update")->isChecked());
        EXPECT_FALSE(option("Btn_Check_Update")->isEnabled());
        // A screen reader's toggle runs the same rules as the click.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(option("CB_En_Con"));
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(option<QCheckBox>("CB_En_Con")->isChecked());
        EXPECT_TRUE(option("CB_Update")->isEnabled());
        EXPECT_TRUE(option("Btn_Check_Update")->isEnabled());
        option<QPushButton>("Btn_Cancel")->click();
    };
    click("Btn_Opz");
    // Cancel leaves the saved and live settings as they were, with the timer still running.
    EXPECT_TRUE(readSettingsFile(path("Tessellor.xml")).enableInternet);
    EXPECT_TRUE(window->settings().enableInternet);
    EXPECT_TRUE(window->Timer_Update().isActive());
}

// Each click hides the result before the new one arrives; a check that fails says why instead
// of claiming there is no update.
TEST_F(SoftwareOptionsTest, CheckButtonShowsTheAnswerWithoutBlockingTheWindow) {
    // The replies cover a newer version, the same version, an HTTP 500 error and a body with no
    // version in it.
    const struct {
        QByteArray reply;
        QString shown;
    } cases[] = {
        {LoopbackHttpServer::answer(versionAnswer(1)), text(texts::kNewVersionAvailable)},
        {LoopbackHttpServer::answer(versionAnswer()), text(texts::kNoUpdateAvailable)},
        {LoopbackHttpServer::answer(versionAnswer(1), "500 Internal Server Error"),
         "Cannot check for updates: the service answered with the HTTP status 500"},
        {LoopbackHttpServer::answer("Not here"),
         "Cannot check for updates: the answer holds no version"},
    };
    writeSettings(
        "<lastinternet><enable_internet>1</enable_internet>"
        "<enable_update>1</enable_update></lastinternet>");
    start();
    script = [&](QDialog&) {
        auto* result = option<QLabel>("LL_Check_Update");
        EXPECT_TRUE(result->isHidden());
        for (const auto& c : cases) {
            LoopbackHttpServer server(LoopbackHttpServer::Behaviour::Reply, c.reply);
            const ServiceUrl service(server.baseUrl());
            option<QPushButton>("Btn_Check_Update")->click();
            // The click hides the earlier result at once, before any reply comes in.
            EXPECT_TRUE(result->isHidden()) << "the last result stays hidden while asking";
            EXPECT_TRUE(QTest::qWaitFor([&] { return !result->isHidden(); }, kWaitMs));
            // The label holds rich text, so the expected message is HTML-escaped before the
            // search; the download link appears only for a newer version.
            EXPECT_TRUE(result->text().contains(c.shown.toHtmlEscaped()))
                << result->text().toStdString();
            EXPECT_EQ(result->text().contains(downloadPageUrl().toString()),
                      c.shown == text(texts::kNewVersionAvailable));
            // Waiting for the button to be enabled again keeps the next case's click from landing
            // while the previous check still runs.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return option<QPushButton>("Btn_Check_Update")->isEnabled(); }, kWaitMs));
        }
    };
    click("Btn_Opz");
    // Results show only in the dialog's label, never as messages.
    EXPECT_TRUE(messenger.shown.empty());
}

// The timer's check shows the link only for a newer version; a failed check stays silent.
TEST_F(SoftwareOptionsTest, TimerTickShowsTheUpdateLinkAndWaitsTwoHours) {
    writeSettings(
        "<lastinternet><enable_internet>1</enable_internet>"
        "<enable_update>1</enable_update></lastinternet>");
    start();
    auto* link = find<QLabel>(window.get(), "LL_Update");
    // The newer version comes twice, so a link hidden by the same-version reply must show again.
    const std::pair<QByteArray, bool> cases[] = {
        {LoopbackHttpServer::answer(versionAnswer(1)), true},
        {LoopbackHttpServer::answer(versionAnswer()), false},
        {LoopbackHttpServer::answer(versionAnswer(1)), true},
        {LoopbackHttpServer::answer("", "503 Service Unavailable"), false},
    };
    for (const auto& [reply, shown] : cases) {
        LoopbackHttpServer server(LoopbackHttpServer::Behaviour::Reply, reply);
        const ServiceUrl service(server.baseUrl());
        // Calling the tick directly stops the timer while the check runs; after the reply it
        // starts again at 7200000 ms, two hours.
        window->Timer_UpdateTimer();
        EXPECT_FALSE(window->Timer_Update().isActive());
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->Timer_Update().isActive(); }, kWaitMs));
        EXPECT_EQ(window->Timer_Update().interval(), 7200000);
        // A failed check after a newer version hides the link again without any message.
        EXPECT_EQ(link->isVisible(), shown) << reply.toStdString();
    }
    EXPECT_TRUE(messenger.shown.empty());
}

}  // namespace
}  // namespace tessellor::testing

/*
 * Drives the main window's New and Open configuration dialogs through MainWindowTest. Each test
 * puts into `script` the steps to take in the dialog that the next click opens, then checks the
 * PROJECTS folder, the active-configuration lines, the settings and the store's file paths. The
 * helpers above the tests reach controls by object name (E_Name, Btn_OK, LB_Conf). Refusals go to
 * the scripted messenger, whose shown list records each message.
 */
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "main_window_fixture.h"
#include "text/text_indices.h"
#include "ui/ui_texts.h"

namespace tessellor::testing {
namespace {

// Fills the name field and presses OK.
std::function<void(QDialog&)> typeName(const QString& name) {
    // The name is captured by value, so the returned step still holds it after the caller's string
    // is gone.
    return [name](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("E_Name"))->setText(name);
        dialog.findChild<QPushButton*>(QStringLiteral("Btn_OK"))->click();
    };
}

// Names come in the order the dialog filled the list; callers sort them when that order does not
// matter.
QStringList listed(QDialog& dialog) {
    QStringList names;
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("LB_Conf"));
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

QString selected(QDialog& dialog) {
    const QListWidgetItem* item =
        dialog.findChild<QListWidget*>(QStringLiteral("LB_Conf"))->currentItem();
    // No current row gives an empty string rather than a null dereference.
    return item ? item->text() : QString();
}

void choose(QDialog& dialog, const QString& name) {
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("LB_Conf"));
    // When no item matches, value(0) passes null and no name is chosen.
    list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
}

void pressOk(QDialog& dialog) {
    dialog.findChild<QPushButton*>(QStringLiteral("Btn_OK"))->click();
}

TEST_F(MainWindowTest, NewCreatesFolderWithBinAndOpensItUnderTheNameAsTyped) {
    start();
    // A leading blank is part of the name.
    script = typeName(QStringLiteral(" Line 7"));
    click("Btn_New");
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("PROJECTS/ Line 7/bin"))).isDir());
    EXPECT_TRUE(messenger.shown.empty());
    // The leading blank survives into the folder, the shown name and the settings: nothing trims
    // it.
    EXPECT_EQ(activeLine(1), text(texts::kConfigurationOpen));
    EXPECT_EQ(activeLine(2), QStringLiteral(" Line 7"));
    EXPECT_EQ(window->settings().projectName, QStringLiteral(" Line 7"));
    // The file paths point into the new folder before any file exists there.
    EXPECT_EQ(window->store().files().parGen, path(QStringLiteral("PROJECTS/ Line 7/ParGen.xml")));
}

TEST_F(MainWindowTest, NewRefusesNameAndStaysOpenWithNothingCreated) {
    makeFolder(QStringLiteral("PROJECTS/Taken"));
    start();
    // refusal is the text index of the error message expected for the name.
    struct Case {
        QString name;
        int refusal;
    };
    const Case cases[] = {{QString(), texts::kNameEmpty},
                          {QStringLiteral("Taken"), texts::kNameExists},
                          {QStringLiteral("a/b"), texts::kNameNotValid},
                          {QStringLiteral(".."), texts::kNameNotValid}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        messenger.shown.clear();
        bool stayedOpen = false;
        // Visibility is read right after OK while still inside the script, so a dialog that stays
        // open on a refusal is seen.
        script = [&](QDialog& dialog) {
            typeName(c.name)(dialog);
            stayedOpen = dialog.isVisible();
        };
        click("Btn_New");
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(messenger.shown.size(), 1u);
        EXPECT_EQ(messenger.shown[0].kind, ScriptedMessenger::Kind::Error);
        EXPECT_EQ(messenger.shown[0].message, Message(c.refusal));
        // After every refusal PROJECTS holds only the prepared Taken folder, so no case left a
        // folder or bin behind.
        EXPECT_EQ(QDir(path(QStringLiteral("PROJECTS")))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Taken")});
        EXPECT_EQ(activeLine(1), text(texts::kNoConfigurationOpen));
    }
}

TEST_F(MainWindowTest, EnterInNameFieldConfirmsAndFieldIsEmptyAtNextShowing) {
    start();
    script = [](QDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("E_Name"));
        name->setText(QStringLiteral("Alpha"));
        // Return in the name field confirms the dialog the way OK does.
        QTest::keyClick(name, Qt::Key_Return);
    };
    click("Btn_New");
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("PROJECTS/Alpha"))).isDir());
    EXPECT_EQ(activeLine(2), QStringLiteral("Alpha"));

    // The start value differs from any text the field can show, so an empty result proves the
    // field was read and found empty.
    QString shownName = QStringLiteral("unset");
    script = [&](QDialog& dialog) {
        shownName = dialog.findChild<QLineEdit*>(QStringLiteral("E_Name"))->text();
    };
    click("Btn_New");
    // The script presses nothing this time, and the active configuration stays Alpha.
    EXPECT_TRUE(shownName.isEmpty());
    EXPECT_EQ(activeLine(2), QStringLiteral("Alpha"));
}

TEST_F(MainWindowTest, OpenListsFoldersOnlyAndOpensTheChosenOne) {
    makeFolder(QStringLiteral("PROJECTS/Alpha"));
    makeFolder(QStringLiteral("PROJECTS/Beta"));
    // The hidden folder and the plain file must both stay out of the list.
    makeFolder(QStringLiteral("PROJECTS/.hidden"));
    writeFile(QStringLiteral("PROJECTS/notes.txt"), "not a configuration");
    start();
    QStringList names;
    script = [&](QDialog& dialog) {
        names = listed(dialog);
        choose(dialog, QStringLiteral("Beta"));
        pressOk(dialog);
    };
    click("Btn_Open");
    // Sorted because the list follows the file system's order.
    names.sort();
    EXPECT_EQ(names, QStringList({"Alpha", "Beta"}));
    EXPECT_EQ(activeLine(1), text(texts::kConfigurationOpen));
    EXPECT_EQ(activeLine(2), QStringLiteral("Beta"));
    EXPECT_EQ(window->settings().projectPath, path(QStringLiteral("PROJECTS/Beta")));
    EXPECT_EQ(window->store().files().parGen, path(QStringLiteral("PROJECTS/Beta/ParGen.xml")));
}

TEST_F(MainWindowTest, DoubleClickOnANameOpensIt) {
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        makeFolder(QStringLiteral("PROJECTS/") + QString::fromLatin1(name));
    start();
    QString clicked;
    script = [&clicked](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("LB_Conf"));
        const QListWidgetItem* item = list->item(list->count() - 1);  // not the one selected
        clicked = item->text();
        const QPoint centre = list->visualItemRect(item).center();
        // The single click comes before the double-click event, as in a real double click on the
        // viewport.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QMouseEvent second(QEvent::MouseButtonDblClick, centre,
                           list->viewport()->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &second);
    };
    click("Btn_Open");
    EXPECT_EQ(activeLine(2), clicked);
}

TEST_F(MainWindowTest, OpenSelectsActiveConfigurationIgnoringCaseAndCancelKeepsIt) {
    // Several entries, so that the active one is rarely the first the file system lists.
    for (const char* name : {"Alpha", "BETA", "Gamma", "Delta", "Epsilon"})
        makeFolder(QStringLiteral("PROJECTS/") + QString::fromLatin1(name));
    start();
    script = [](QDialog& dialog) {
        choose(dialog, QStringLiteral("BETA"));
        pressOk(dialog);
    };
    click("Btn_Open");
    // The folder's name changes case behind the program's back.
    ASSERT_TRUE(QDir(path(QStringLiteral("PROJECTS"))).rename("BETA", "Beta"));
    QString preselected;
    script = [&](QDialog& dialog) { preselected = selected(dialog); };
    click("Btn_Open");
    // The stored BETA is matched ignoring case and selected under the folder's new spelling; the
    // script presses nothing, so the active line keeps BETA.
    EXPECT_EQ(preselected, QStringLiteral("Beta"));
    EXPECT_EQ(activeLine(2), QStringLiteral("BETA"));
}

TEST_F(MainWindowTest, OpenKeepsChosenNameBetweenShowings) {
    start();
    // Nothing to list and nothing chosen before: OK opens no configuration.
    script = pressOk;
    click("Btn_Open");
    EXPECT_EQ(activeLine(1), text(texts::kNoConfigurationOpen));

    makeFolder(QStringLiteral("PROJECTS/Only"));
    // script is still pressOk; with a single entry, that entry is selected first.
    click("Btn_Open");  // the first entry is selected
    EXPECT_EQ(activeLine(2), QStringLiteral("Only"));

    ASSERT_TRUE(QDir(path(QStringLiteral("PROJECTS/Only"))).removeRecursively());
    // With the list empty again, OK still opens the name chosen at the last showing, though its
    // folder is gone.
    click("Btn_Open");
    EXPECT_EQ(activeLine(1), text(texts::kConfigurationOpen));
    EXPECT_EQ(activeLine(2), QStringLiteral("Only"));
}

}  // namespace
}  // namespace tessellor::testing

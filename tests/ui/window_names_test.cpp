/*
 * Checks that the main window, every button a user can reach in it or its dialogs, and the
 * configuration list give accessibility tools a name or description, and that message boxes from
 * the box messenger carry the program's title. A small helper reads one text from an object's
 * accessible interface.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>

#include "base/identity.h"
#include "main_window_fixture.h"
#include "ui/box_messenger.h"
#include "ui/ui_texts.h"

namespace tessellor::testing {
namespace {

// Gives an empty string when Qt has no accessible interface for the object, so the name check
// below treats that the same as a button without a name.
QString accessible(QObject* object, QAccessible::Text kind) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(kind) : QString();
}

TEST_F(MainWindowTest, WindowAndEveryButtonAreNamedForAccessibilityTools) {
    start();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window);
    EXPECT_EQ(face->text(QAccessible::Name), QString::fromLatin1(identity::kMainWindowTitle));

    // Every button the user can reach, those of the dialogs (the window's children) included.
    for (QDialog* dialog : window->dialogs()) {
        // Until a dialog has been shown once, its child buttons still count as hidden to
        // isVisibleTo, so each dialog is shown and hidden again before the count.
        dialog->show();
        dialog->hide();
    }
    int reachable = 0;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(button->window()))
            continue;
        ++reachable;
        EXPECT_FALSE(accessible(button, QAccessible::Name).trimmed().isEmpty())
            << button->objectName().toStdString();
    }
    // A lower bound on the count keeps the loop from passing because few or no buttons were found
    // at all.
    EXPECT_GT(reachable, 20);
    EXPECT_EQ(accessible(find<QListWidget>(window.get(), "LB_Conf"), QAccessible::Description),
              text(texts::kOpenListHint));
}

TEST(BoxMessenger, BoxesCarryTheProgramsTitle) {
    widgetApplication();
    QString title;
    // The box is modal, so error() does not return until the box is closed. A zero timer runs
    // inside the box's event loop, reads the title and accepts the box. If no modal box is active,
    // title stays empty and the check fails.
    QTimer::singleShot(0, [&title] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        box->accept();
    });
    ui::BoxMessenger().error(Message(texts::kProjectNotValid));
    EXPECT_EQ(title, QString::fromLatin1(identity::kMainWindowTitle));
}

}  // namespace
}  // namespace tessellor::testing

#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "support/scripted_messenger.h"
#include "support/widget_application.h"
#include "ui/ethercat_group_dialog.h"
#include "ui/ethercat_variable_dialog.h"

namespace tessellor::ui {

// The EtherCAT editors over a project folder of their own, with the helpers that drive their
// grids as a user would.
class DialogTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::widgetApplication(); }
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        files.etherCatSlave = folder.filePath(QStringLiteral("EtherCAT_Slave.xml"));
        files.etherCatSlaveGroup = folder.filePath(QStringLiteral("EtherCAT_Slave_Group.xml"));
    }
    template <typename T>
    T* child(QWidget* dialog, const char* name) {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Runs the queued commit of an editor and deletes the closed editor.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Types `text` into cell (row, column) and presses Enter in its editor.
    static void typeInto(GridView* grid, int row, int column, const QString& text) {
        const QModelIndex index = grid->model()->index(row - 1, column);
        grid->setCurrentIndex(index);
        grid->edit(index);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
        if (!editor)
            editor = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
    // Picks `text` from the open list of a drop-down cell as a click on it does: the list
    // closes, then reports the entry.
    static void pick(QComboBox* box, const QString& text) {
        box->showPopup();
        box->hidePopup();
        box->setCurrentIndex(box->findText(text));
        Q_EMIT box->activated(box->currentIndex());
        settle();
    }
    // Clicks the centre of cell (row, column) of a grid; rows count from 1.
    static void clickCell(GridView* grid, int row, int column) {
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QTemporaryDir folder;
    ProjectFiles files;
    ProgramSettings settings;
    testing::ScriptedMessenger messenger;
};

}  // namespace tessellor::ui

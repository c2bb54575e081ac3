/*
 * Tests undo and redo in the EtherCAT slave dialog's variable tables. Each of eight user
 * operations, from typing to moving a row, must change the cells and mark the editor changed.
 * Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y must then undo and redo it as exactly one step. A second test
 * checks the grid's Undo and Redo actions, and that undo brings back the tab, cell and focus of
 * the edit it reverts. It also checks that a new edit ends redo and that FormShow clears the
 * history.
 */
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

#include "editor_dialog_fixture.h"
#include "support/qt_printers.h"

namespace tessellor::ui {
namespace {

using Variables = EtherCatVariableEditor;

// Every change a user makes in a table editor is one step of undo and redo.
class TableUndoTest : public DialogTest {
  protected:
    // Opens the variable editor over a file of three Slave To Master variables.
    void open(TFEtherCATSlave& dialog) {
        // The first FormShow loads the editor. The three pasted rows are accepted into the file,
        // and the second FormShow reloads them, which also forgets the paste as an undo step.
        dialog.FormShow(files);
        dialog.variables().pasteText(
            0, 1, 1, "Y\tInt16\t2\tSpeed\nN\tArray\t20\tBuffer\nY\tBool\t1\tFlag", messenger);
        ASSERT_TRUE(dialog.variables().accept(messenger));
        dialog.FormShow(files);
        dialog.show();
        grid = child<GridView>(&dialog, "ASG_Slave_To_Master");
    }
    // Takes a 1-based table row. Model rows start at 0, so cell(2, c) is model row 1.
    QModelIndex cell(int row, int column) const { return grid->model()->index(row - 1, column); }
    void press(QWidget* dialog, const char* button) { child<QPushButton>(dialog, button)->click(); }

    GridView* grid = nullptr;
};

TEST_F(TableUndoTest, EachOperationIsOneStepBackAndForth) {
    struct Case {
        const char* name;
        std::function<void(TFEtherCATSlave&)> operation;
    };
    const Case cases[] = {
        {"typing a name",
         [this](TFEtherCATSlave&) { typeInto(grid, 2, Variables::kName, "Store"); }},
        {"a check box toggled with Space",
         [this](TFEtherCATSlave&) {
             grid->setCurrentIndex(cell(2, Variables::kEnable));
             QTest::keyClick(grid, Qt::Key_Space);
         }},
        {"a type chosen, which moves every later position",
         [this](TFEtherCATSlave&) {
             grid->setCurrentIndex(cell(1, Variables::kType));
             QTest::keyClick(grid, 'I');  // opens the list with the key
             auto* box = grid->findChild<QComboBox*>();
             // With the list opened by 'I', these keys type the rest of the entry's text, and
             // Return chooses it.
             QTest::keyClicks(box, "nt3");
             QTest::keyClick(box, Qt::Key_Return);
         }},
        {"clipboard text pasted over two rows",
         [this](TFEtherCATSlave&) {
             QGuiApplication::clipboard()->setText("Left\nRight");
             grid->setCurrentIndex(cell(2, Variables::kName));
             QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Insert Row",
         [this](TFEtherCATSlave& dialog) {
             grid->setCurrentIndex(cell(1, Variables::kName));
             press(&dialog, "Btn_InsRow");
         }},
        {"Delete Row",
         [this](TFEtherCATSlave& dialog) {
             // The scripted messenger answers yes to the confirmation that the deletion asks for.
             messenger.answers = {true};
             grid->setCurrentIndex(cell(2, Variables::kName));
             press(&dialog, "Btn_DelRow");
         }},
        {"Paste Row",
         [this](TFEtherCATSlave& dialog) {
             grid->setCurrentIndex(cell(1, Variables::kName));
             press(&dialog, "Btn_CopyRow");
             // Row 5 lies below the three seeded rows.
             grid->setCurrentIndex(cell(5, Variables::kName));
             press(&dialog, "Btn_PasteRow");
         }},
        {"Move Down",
         [this](TFEtherCATSlave& dialog) {
             grid->setCurrentIndex(cell(1, Variables::kName));
             press(&dialog, "Btn_MoveDown");
         }},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.name);
        // Each case starts from a fresh dialog over the same three rows, so no case sees another's
        // changes.
        TFEtherCATSlave dialog(settings, messenger);
        open(dialog);
        const Table before = dialog.variables().table(0);
        step.operation(dialog);
        settle();
        const Table after = dialog.variables().table(0);
        // A failure here returns from the whole test and skips the later cases, since undoing an
        // unchanged table would prove nothing.
        ASSERT_FALSE(after.sameCells(before));
        EXPECT_TRUE(dialog.variables().isChanged());

        // One undo must restore every cell and also clear the changed state.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(dialog.variables().table(0).sameCells(before));
        EXPECT_FALSE(dialog.variables().isChanged());  // Cancel closes without a question
        // Both Ctrl+Shift+Z and, after a further undo, Ctrl+Y redo the operation.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(dialog.variables().table(0).sameCells(after));
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(dialog.variables().table(0).sameCells(after));
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        // The history holds only the one step, so this second undo leaves the table as it was
        // before the operation.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);  // nothing more to undo
        EXPECT_TRUE(dialog.variables().table(0).sameCells(before));
    }
}

TEST_F(TableUndoTest, UndoShowsTheCellItRestoresAndTheMenuOffersWhatCanBeDone) {
    TFEtherCATSlave dialog(settings, messenger);
    open(dialog);
    auto* tabs = child<QTabWidget>(&dialog, "PC_Tables");
    QList<QAction*> menu = grid->actions();
    // The grid carries exactly two actions, Undo and Redo, and Undo starts disabled because the
    // history is empty.
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0]->text(), "Undo");
    EXPECT_EQ(menu[1]->text(), "Redo");
    EXPECT_FALSE(menu[0]->isEnabled());

    // One edit on table row 3 of the first tab, then one on row 7 of the second tab. A single Undo
    // action undoes both in turn, so the history is shared across the grids.
    typeInto(grid, 3, Variables::kName, "Lamp");
    auto* other = child<GridView>(&dialog, "ASG_Master_To_Slave");
    tabs->setCurrentIndex(1);
    typeInto(other, 7, Variables::kName, "Valve");
    EXPECT_TRUE(menu[0]->isEnabled());
    EXPECT_FALSE(menu[1]->isEnabled());

    menu[0]->trigger();
    // Undoing the newer edit makes its cell current: table row 7 is model row 6.
    EXPECT_EQ(other->currentIndex(), other->model()->index(6, Variables::kName));
    menu[0]->trigger();
    // Undoing the older edit switches back to the first tab, selects its cell, focuses its grid
    // and restores Flag, the third seeded row's name.
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(grid->currentIndex(), cell(3, Variables::kName));
    EXPECT_EQ(dialog.focusWidget(), grid);
    EXPECT_EQ(dialog.variables().table(0).text(3, Variables::kName), "Flag");
    EXPECT_FALSE(menu[0]->isEnabled());
    EXPECT_TRUE(menu[1]->isEnabled());

    // A new edit ends what could be redone; showing the editor again forgets every step.
    typeInto(grid, 4, Variables::kName, "Pump");
    EXPECT_FALSE(menu[1]->isEnabled());
    dialog.FormShow(files);
    EXPECT_FALSE(menu[0]->isEnabled());
}

}  // namespace
}  // namespace tessellor::ui

/*
 * Drives the EtherCAT slave-group and slave-variable editors through their widgets, as a user
 * would, and checks the tables they hold. Each test builds a dialog from the DialogTest fixture's
 * settings and messenger, calls FormShow with the fixture's files, shows it and finds controls by
 * object name. It then reads results back through groups() or variables() tables, the messenger's
 * recorded text indices and the files written. Table rows count from 1 while model indices count
 * from 0, so table row r is model row r - 1. Settings such as enableJumpFieldTables are toggled
 * mid-test because they take effect on the next key or click.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/safe_write.h"
#include "editor_dialog_fixture.h"
#include "editors/editor_texts.h"
#include "support/qt_printers.h"

namespace tessellor::ui {
namespace {

using Variables = EtherCatVariableEditor;

TEST_F(DialogTest, GroupEditorTypesJumpsAndSaves) {
    TFEtherCATSlave_Group dialog(settings, messenger);
    dialog.FormShow(files);
    // The loop only looks the six row buttons up and discards them, so the test relies on what
    // child<> does when a name is missing.
    for (const char* name :
         {"Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"})
        child<QPushButton>(&dialog, name);
    auto* grid = child<GridView>(&dialog, "ASG_Slave_To_Master");
    dialog.show();
    // Jumping is switched on only after show; with it on, Enter after a commit moves to the next
    // column, so table cell (1, 1) leads to model index (0, 2).
    settings.enableJumpFieldTables = true;

    typeInto(grid, 1, 1, "Inputs");  // Enter commits and moves to Num Variables
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 2));
    typeInto(grid, 1, 2, "300");
    EXPECT_EQ(dialog.groups().table(0).text(1, 1), "Inputs");
    EXPECT_EQ(dialog.groups().table(0).text(1, 2), "300");

    // Model row 15, column 3 is table row 16, column 3; with jumping on, Enter there wraps to
    // model (0, 1).
    grid->setCurrentIndex(grid->model()->index(15, 3));
    QTest::keyClick(grid, Qt::Key_Return);  // last cell: back to row 1, column 1
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 1));
    settings.enableJumpFieldTables = false;
    // With jumping off, Enter on model (0, 1) leaves the current cell where it is.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 1));

    child<QPushButton>(&dialog, "Btn_OK")->click();  // 300 is too many: stays open
    // The check reports through exactly one kGroupsErrorRow message and writes no file.
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kGroupsErrorRow});
    EXPECT_TRUE(dialog.isVisible());
    // Lowering the count to 3 lets the same OK pass, accept the dialog and write the group file.
    dialog.groups().table(0).setText(1, 2, "3");
    child<QPushButton>(&dialog, "Btn_OK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(files.etherCatSlaveGroup));
}

TEST_F(DialogTest, GroupEditorRowButtonsActOnTheActiveTabWhichShowKeeps) {
    TFEtherCATSlave_Group dialog(settings, messenger);
    dialog.FormShow(files);
    auto* tabs = child<QTabWidget>(&dialog, "PC_Tables");
    auto* grid = child<GridView>(&dialog, "ASG_Master_To_Slave");
    dialog.show();
    // Tab 1 holds ASG_Master_To_Slave, so the row buttons below must act on that grid and not on
    // tab 0.
    tabs->setCurrentIndex(1);
    dialog.groups().table(1).setText(1, 1, "first");
    grid->setCurrentRow(1);
    // Inserting at row 1 pushes "first" down to row 2 while the current row stays 1.
    child<QPushButton>(&dialog, "Btn_InsRow")->click();
    EXPECT_EQ(dialog.groups().table(1).text(2, 1), "first");
    EXPECT_EQ(grid->currentRow(), 1);

    child<QPushButton>(&dialog, "Btn_CopyRow")->click();
    tabs->setCurrentIndex(0);
    child<QPushButton>(&dialog, "Btn_PasteRow")->click();
    // The copy taken on tab 1 is not pasted into tab 0; only the kCopyRowFirst message is
    // recorded.
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kCopyRowFirst});

    tabs->setCurrentIndex(1);
    // FormShow reloads the tables from the files but keeps the tab index, so the unsaved insert is
    // gone.
    dialog.FormShow(files);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(dialog.groups().table(1).text(2, 1), "");  // reloaded: nothing was saved
}

TEST_F(DialogTest, ClickOnRowNumberSelectsTheRowAndHeaderDoubleClickFits) {
    TFEtherCATSlave_Group dialog(settings, messenger);
    dialog.FormShow(files);
    auto* grid = child<GridView>(&dialog, "ASG_Slave_To_Master");
    dialog.show();
    // Column 0 holds the row numbers; clicking table row 3 there selects model row 2.
    clickCell(grid, 3, 0);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, {}));

    // Two hundred W characters make column 3's text wider than its section, so any fitting shows
    // as growth.
    dialog.groups().table(0).setText(1, 3, QString(200, 'W'));
    grid->adapter()->refresh();
    QHeaderView* header = grid->horizontalHeader();
    const int before = header->sectionSize(3);
    const QPoint point(header->sectionViewportPosition(3) + 5, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, point);
    // With doubleClickAutoSize off, the double click leaves the width as it was.
    EXPECT_EQ(header->sectionSize(3), before);
    settings.doubleClickAutoSize = true;
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, point);
    EXPECT_GT(header->sectionSize(3), before);
}

TEST_F(DialogTest, VariableEditorCellEventsRecomputeLayout) {
    TFEtherCATSlave dialog(settings, messenger);
    dialog.FormShow(files);
    child<QPushButton>(&dialog, "Btn_MoveUp");
    auto* grid = child<GridView>(&dialog, "ASG_Slave_To_Master");
    dialog.show();
    Table& table = dialog.variables().table(0);
    // positionColumn(0) is the column of table 0 that holds each variable's byte position.
    const int position = Variables::positionColumn(0);

    // Choose types from the drop-down lists of rows 1 and 2.
    for (const auto& [row, type] : {std::pair{1, "Int16"}, std::pair{2, "Bool"}}) {
        grid->edit(grid->model()->index(row - 1, Variables::kType));
        auto* box = grid->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        // The list is not editable, so only listed types can be committed.
        EXPECT_FALSE(box->isEditable());
        pick(box, type);
    }
    // Int16 fixes the length at 2 and locks the cell, both in the Table and in the model's flags.
    EXPECT_EQ(table.text(1, Variables::kLength), "2");
    EXPECT_TRUE(table.isReadOnly(1, Variables::kLength));
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, Variables::kLength)) &
                 Qt::ItemIsEditable);
    // Row 2's Bool follows the two bytes of row 1's Int16, so it lands at byte 2.
    EXPECT_EQ(table.text(2, position), "2");

    clickCell(grid, 1, Variables::kEnable);  // disable row 1: the Bool moves to byte 0
    EXPECT_FALSE(table.isChecked(1, Variables::kEnable));
    EXPECT_EQ(table.text(2, position), "0");

    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), "");

    // Moving row 1 down swaps it with the Bool, and the current row follows to 2.
    grid->setCurrentRow(1);
    child<QPushButton>(&dialog, "Btn_MoveDown")->click();
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(table.text(2, Variables::kType), "Int16");
    // The Bool, now in row 1, starts at byte 0.
    EXPECT_EQ(table.text(1, position), "0");
}

TEST_F(DialogTest, LeavingTheTypeListWithoutAChoiceKeepsTheLength) {
    TFEtherCATSlave dialog(settings, messenger);
    dialog.FormShow(files);
    auto* grid = child<GridView>(&dialog, "ASG_Slave_To_Master");
    dialog.show();
    Table& table = dialog.variables().table(0);
    table.setText(1, Variables::kType, "Array");
    // The explicit cellChanged call on table 0, row 1, kType makes the editor apply the Array type
    // as if it had been edited.
    dialog.variables().cellChanged(0, 1, Variables::kType);
    typeInto(grid, 1, Variables::kLength, "20");

    const QModelIndex type = grid->model()->index(0, Variables::kType);
    grid->setCurrentIndex(type);
    grid->edit(type);
    auto* box = grid->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Return);  // closes the list as it was
    // settle lets the queued commit run before the length is read.
    settle();
    EXPECT_EQ(table.text(1, Variables::kLength), "20");

    grid->edit(type);
    box = grid->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    pick(box, "Array");  // choosing the type again applies its rule
    // Choosing Array again resets the typed length of 20 to the type's 10.
    EXPECT_EQ(table.text(1, Variables::kLength), "10");
}

TEST_F(DialogTest, VariableEditorKeepsItsTabAndLoadsGroups) {
    // One Master_to_Slave group named "Out" is written before the dialog loads it.
    ASSERT_TRUE(writeFileAtomically(files.etherCatSlaveGroup,
                                    "<G><Slave_to_Master/><Master_to_Slave>"
                                    "<row Group_Name=\"Out\" Num_Variables=\"1\"/>"
                                    "</Master_to_Slave></G>")
                    .ok());
    TFEtherCATSlave dialog(settings, messenger);
    dialog.FormShow(files);
    auto* tabs = child<QTabWidget>(&dialog, "PC_Tables");
    tabs->setCurrentIndex(1);
    // The second FormShow keeps tab 1 and reloads the group names into table 1's group column.
    dialog.FormShow(files);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(dialog.variables().table(1).text(1, Variables::groupColumn(1)), "Out");
    // Loading the group file shows no message.
    EXPECT_TRUE(messenger.shown.empty());
}

// Shown again, each grid opens at its first row and at the top, wherever it was left.
TEST_F(DialogTest, GridsOpenAtTheirFirstRow) {
    TFEtherCATSlave dialog(settings, messenger);
    // At 300 pixels high, row 200 lies below the visible rows, so reaching it moves the scroll
    // bar.
    dialog.resize(800, 300);
    dialog.FormShow(files);
    GridView* grid = dialog.grid(0);
    grid->setCurrentRow(200);
    grid->scrollTo(grid->currentIndex());
    // Without this guard, the later check of 0 would prove nothing.
    ASSERT_GT(grid->verticalScrollBar()->value(), 0);
    dialog.FormShow(files);
    // GridView's row calls count from 1 like the tables, so 1 is the first row.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace tessellor::ui

/*
 * Checks what every table editor inherits from the shared GridView and dialog, using the EtherCAT
 * group and variable dialogs as carriers. It covers header clicks, typing into drop-down cells,
 * leaving the grid by keyboard and row keys, keeping unstorable characters out and resizing. It
 * also covers how a failed check shows its cell and copying cells between tables. GridTest adds
 * only cell(), which turns the 1-based table rows used by Table and the editors into model
 * indices. Queued commits and messages are flushed with settle() before the assertions read the
 * tables.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>

#include "editor_dialog_fixture.h"
#include "editors/editor_texts.h"
#include "support/qt_printers.h"

namespace tessellor::ui {
namespace {

using Variables = EtherCatVariableEditor;
using testing::ScriptedMessenger;

// What every table editor inherits from the shared grid and dialog.
class GridTest : public DialogTest {
  protected:
    // Table row 5 becomes model row 4; row 0 gives row -1, an invalid index.
    static QModelIndex cell(GridView* grid, int row, int column) {
        return grid->model()->index(row - 1, column);
    }
};

TEST_F(GridTest, HeaderClicksLeaveTheCurrentCellForTheRowButtons) {
    TFEtherCATSlave_Group dialog(settings, messenger);
    dialog.FormShow(files);
    auto* grid = child<GridView>(&dialog, "ASG_Slave_To_Master");
    dialog.show();
    Table& groups = dialog.groups().table(0);
    groups.setText(1, 1, "first");
    groups.setText(5, 1, "fifth");
    // A 120-character text makes column 1 wider than its section, so any fitting would change
    // sectionSize(1).
    groups.setText(6, 1, QString(120, 'W'));
    grid->adapter()->refresh();
    grid->setCurrentIndex(cell(grid, 5, 2));

    QHeaderView* header = grid->horizontalHeader();
    const int width = header->sectionSize(1);
    // The caption point is 5 pixels into section 3; the border point is 1 pixel left of section 2,
    // on the edge of column 1.
    const QPoint caption(header->sectionViewportPosition(3) + 5, header->height() / 2);
    const QPoint border(header->sectionViewportPosition(2) - 1, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, caption);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, border);  // option clear
    // Header clicks neither move the current cell nor select the column, so the row buttons still
    // act at row 5.
    EXPECT_EQ(grid->currentIndex(), cell(grid, 5, 2));
    EXPECT_FALSE(grid->selectionModel()->isColumnSelected(3, {}));
    EXPECT_EQ(header->sectionSize(1), width);

    // The insert lands at row 5, so "fifth" moves to row 6 and row 1 is untouched.
    child<QPushButton>(&dialog, "Btn_InsRow")->click();
    EXPECT_EQ(groups.text(1, 1), "first");
    EXPECT_EQ(groups.text(5, 1), "");
    EXPECT_EQ(groups.text(6, 1), "fifth");

    settings.doubleClickAutoSize = true;
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, border);
    // With doubleClickAutoSize on, the same border double click fits column 1 to the long text.
    EXPECT_GT(header->sectionSize(1), width);
}

// Typing chooses the type it names or alone begins, case aside, committed once on Enter; a text
// that stands for no single type leaves the cell as it was and says so.
TEST_F(GridTest, TypingInADropDownCellCommitsATypeOrNothing) {
    TFEtherCATSlave dialog(settings, messenger);
    dialog.FormShow(files);
    auto* grid = child<GridView>(&dialog, "ASG_Slave_To_Master");
    dialog.show();
    const Table& table = dialog.variables().table(0);
    // Each case starts from what the one before left: Int64 and Int match no single type and keep
    // Int16, str picks String, uint3 picks UInt32, and Strx keeps UInt32.
    const struct {
        const char* typed;
        const char* committed;  // the cell afterwards
    } cases[] = {{"Int16", "Int16"}, {"Int64", "Int16"},  {"Int", "Int16"},
                 {"str", "String"},  {"uint3", "UInt32"}, {"Strx", "UInt32"}};
    for (const auto& c : cases) {
        messenger.shown.clear();
        const QString before = table.text(1, Variables::kType);
        grid->setCurrentIndex(cell(grid, 1, Variables::kType));
        QTest::keyClick(grid, c.typed[0]);  // opens the list with the key
        auto* box = grid->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, QString::fromLatin1(c.typed + 1));
        EXPECT_EQ(table.text(1, Variables::kType), before);  // nothing committed while typing

        // The spy counts dataChanged on the adapter, so a taken type shows as exactly one commit
        // and a refused text as none.
        QSignalSpy commits(grid->adapter(), &QAbstractItemModel::dataChanged);
        QTest::keyClick(box, Qt::Key_Return);
        settle();
        settle();  // the commit is queued, and so is the message after it
        EXPECT_EQ(table.text(1, Variables::kType), c.committed) << c.typed;
        // An unchanged cell means the text was refused, and then one kTypedNoChoice message naming
        // the typed text is expected.
        const bool taken = before != c.committed;
        EXPECT_EQ(commits.count(), taken ? 1 : 0) << c.typed;
        if (taken) {
            EXPECT_TRUE(messenger.shown.empty()) << c.typed;
        } else {
            ASSERT_EQ(messenger.shown.size(), 1u) << c.typed;
            EXPECT_EQ(messenger.shown[0].message,
                      Message(texts::kTypedNoChoice).value(QString::fromLatin1(c.typed)));
        }
    }
    // The last committed type, UInt32, leaves a length of 4.
    EXPECT_EQ(table.text(1, Variables::kLength), "4");

    // Picking from the open list commits when the list closes.
    grid->edit(cell(grid, 1, Variables::kType));
    auto* box = grid->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    box->showPopup();
    // The choice is made in the popup's view, and Enter there closes the list and commits String
    // with its length of 10.
    box->view()->setCurrentIndex(box->model()->index(box->findText("String"), 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    settle();
    EXPECT_EQ(table.text(1, Variables::kType), "String");
    EXPECT_EQ(table.text(1, Variables::kLength), "10");
}

TEST_F(GridTest, KeyboardLeavesTheGridAndChangesAreNotLostUnasked) {
    TFEtherCATSlave_Group dialog(settings, messenger);
    dialog.FormShow(files);
    auto* grid = child<GridView>(&dialog, "ASG_Slave_To_Master");
    dialog.show();

    EXPECT_EQ(dialog.focusWidget(), grid);  // typing goes to the table at once
    // Ctrl+Tab leaves the grid forward to OK; Ctrl+Shift+Backtab leaves it back to the last row
    // button.
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.focusWidget(), child<QPushButton>(&dialog, "Btn_OK"));
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog.focusWidget(), child<QPushButton>(&dialog, "Btn_PasteRow"));

    // Editing a cell marks the dialog as changed, so leaving it below must ask.
    dialog.groups().table(0).setText(1, 1, "moved down");
    auto* insert = child<QPushButton>(&dialog, "Btn_InsRow");
    insert->setFocus();
    QTest::keyClick(insert, Qt::Key_Return);  // Enter presses the focused button
    EXPECT_EQ(dialog.groups().table(0).text(2, 1), "moved down");
    EXPECT_TRUE(dialog.isVisible());

    // Answers are used in order: No for Escape, then Yes for the close box.
    messenger.answers = {false, true};
    QTest::keyClick(&dialog, Qt::Key_Escape);  // changed: asked, No keeps the dialog open
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();  // the close box: asked, Yes discards
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(messenger.textIndices(),
              (std::vector<int>{texts::kDiscardChanges, texts::kDiscardChanges}));
    // Discarding writes no group file.
    EXPECT_FALSE(QFile::exists(files.etherCatSlaveGroup));

    messenger.shown.clear();
    dialog.FormShow(files);
    dialog.show();
    child<QPushButton>(&dialog, "Btn_Cancel")->click();  // unchanged: closes at once
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(messenger.shown.empty());
}

// An open cell takes no character that the file cannot hold; a paste into it keeps the rest.
TEST_F(GridTest, CellEditorsKeepOutCharactersThatCannotBeStored) {
    TFEtherCATSlave_Group dialog(settings, messenger);
    dialog.FormShow(files);
    auto* grid = child<GridView>(&dialog, "ASG_Slave_To_Master");
    dialog.show();
    grid->setCurrentIndex(cell(grid, 1, 1));
    grid->edit(cell(grid, 1, 1));
    // The open cell editor is the QLineEdit the view places in its viewport.
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("gr\x1Boup\uFFFE"));
    editor->paste();
    // Both characters the file cannot hold are dropped and the rest of the pasted text is kept in
    // order.
    EXPECT_EQ(editor->text(), "group");
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    // Enter commits the filtered text to table row 1.
    EXPECT_EQ(dialog.groups().table(0).text(1, 1), "group");
}

// Every editor opens at its laid-out size and grows to show more rows; the buttons keep their
// place at the bottom left.
TEST_F(GridTest, AnEditorCanBeEnlargedNotShrunk) {
    TFEtherCATSlave_Group dialog(settings, messenger);
    dialog.FormShow(files);
    dialog.show();
    QApplication::processEvents();
    // The laid-out size is also the minimum, so the dialog can grow but not shrink.
    EXPECT_EQ(dialog.size(), QSize(800, 337));
    EXPECT_EQ(dialog.minimumSize(), QSize(800, 337));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    auto* grid = child<GridView>(&dialog, "ASG_Slave_To_Master");
    auto* ok = child<QPushButton>(&dialog, "Btn_OK");
    const QSize gridSize = grid->size();
    const QRect button = ok->geometry();

    dialog.resize(1000, 600);
    QApplication::processEvents();
    // All the added width and height go to the grid, and OK only moves down by the added height.
    EXPECT_EQ(grid->size(), gridSize + QSize(200, 263));
    EXPECT_EQ(ok->geometry(), button.translated(0, 263));
}

TEST_F(GridTest, AFailedCheckShowsItsCell) {
    TFEtherCATSlave dialog(settings, messenger);
    dialog.FormShow(files);
    auto* tabs = child<QTabWidget>(&dialog, "PC_Tables");
    auto* grid = child<GridView>(&dialog, "ASG_Master_To_Slave");
    dialog.show();
    // Tab 0 is shown while the faulty row sits in table 1, so the check must switch tabs itself.
    tabs->setCurrentIndex(0);
    Table& table = dialog.variables().table(1);
    // Two hundred filled rows put row 200 well below the visible part of the grid.
    for (int row = 1; row <= 200; ++row)
        table.setText(row, Variables::kType, "Int8");
    table.setText(200, Variables::kType, "String");
    // A String of length 0 makes row 200 fail the check.
    table.setText(200, Variables::kLength, "0");

    child<QPushButton>(&dialog, "Btn_OK")->click();
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kVariablesErrorRow});
    EXPECT_EQ(tabs->currentIndex(), 1);
    const QModelIndex length = cell(grid, 200, Variables::kLength);
    EXPECT_EQ(grid->currentIndex(), length);
    EXPECT_EQ(grid->selectionModel()->selectedIndexes(), QModelIndexList{length});
    // The length cell is current, alone selected and scrolled inside the viewport.
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(length)));
}

TEST_F(GridTest, CellsCopiedToTheClipboardPasteIntoAnotherTable) {
    TFEtherCATSlave dialog(settings, messenger);
    dialog.FormShow(files);
    auto* tabs = child<QTabWidget>(&dialog, "PC_Tables");
    auto* source = child<GridView>(&dialog, "ASG_Slave_To_Master");
    auto* target = child<GridView>(&dialog, "ASG_Master_To_Slave");
    dialog.show();
    tabs->setCurrentIndex(0);
    // The pasted text fills three rows of four columns in table 0, from row 1, column 1.
    dialog.variables().pasteText(
        0, 1, 1, "Y\tInt16\t2\tSpeed\nN\tArray\t20\tBuffer\nY\tBool\t1\tFlag", messenger);
    source->adapter()->refresh();

    // The selection spans table rows 1 to 3, columns 1 to 4, the same block that was pasted.
    source->selectionModel()->select(QItemSelection(cell(source, 1, 1), cell(source, 3, 4)),
                                     QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(source, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, "Y\tInt16\t2\tSpeed\nN\tArray\t20\tBuffer\nY\tBool\t1\tFlag");

    tabs->setCurrentIndex(1);
    target->setCurrentIndex(cell(target, 1, 1));
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    // Reading the same block back from table 1 gives the copied text unchanged.
    EXPECT_EQ(dialog.variables().cellsText(1, 1, 1, 3, 4), copied);
    EXPECT_TRUE(messenger.shown.empty());
    // Table row 3's Bool sits at byte 2: the Int16 takes bytes 0 and 1, and the disabled Array in
    // row 2 takes none.
    EXPECT_EQ(target->model()->index(2, Variables::positionColumn(1)).data().toString(), "2");

    // From the Type column of row 255: each line's "Y"/"N" is no type, the third line finds no
    // row.
    target->setCurrentIndex(cell(target, 255, Variables::kType));
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].kind, ScriptedMessenger::Kind::Warning);
    // One warning carries both counts: one line left out, and two values refused, one per line
    // that found a row.
    EXPECT_EQ(messenger.shown[0].message, Message(texts::kPastedLinesLeftOut)
                                              .value(1)
                                              .value(QStringLiteral("\n"))
                                              .text(texts::kPastedValuesRefused)
                                              .value(2));
}

TEST_F(GridTest, RowsAreEditedFromTheKeyboardAlone) {
    TFEtherCATSlave dialog(settings, messenger);
    dialog.FormShow(files);
    auto* tabs = child<QTabWidget>(&dialog, "PC_Tables");
    auto* grid = child<GridView>(&dialog, "ASG_Slave_To_Master");
    dialog.show();
    dialog.activateWindow();
    // The keyboard shortcuts below only reach the grid once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Table& table = dialog.variables().table(0);
    dialog.variables().pasteText(0, 1, 1, "Y\tInt16\t2\tSpeed\nY\tBool\t1\tFlag", messenger);
    grid->adapter()->refresh();
    grid->setCurrentIndex(cell(grid, 1, Variables::kName));
    grid->setFocus();

    // The row buttons name their keys and keep the focus in the grid.
    EXPECT_TRUE(child<QPushButton>(&dialog, "Btn_InsRow")->toolTip().endsWith("(Ctrl++)"));
    EXPECT_TRUE(child<QPushButton>(&dialog, "Btn_MoveDown")->toolTip().endsWith("(Alt+Down)"));
    // Ctrl++ inserts at the current row 1 and pushes Speed down to row 2.
    QTest::keyClick(grid, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(table.text(2, Variables::kName), "Speed");
    QTest::keyClick(grid, Qt::Key_Down, Qt::AltModifier);  // the empty row 1 goes down
    EXPECT_EQ(table.text(1, Variables::kName), "Speed");
    // The current cell follows the moved row down to row 2.
    EXPECT_EQ(grid->currentIndex(), cell(grid, 2, Variables::kName));
    messenger.answers = {true};
    // Ctrl+- asks first; Yes deletes the empty row 2 and pulls Flag up.
    QTest::keyClick(grid, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(table.text(2, Variables::kName), "Flag");
    child<QPushButton>(&dialog, "Btn_CopyRow")->click();
    // Clicking a row button leaves the focus in the grid.
    EXPECT_EQ(dialog.focusWidget(), grid);

    // Delete empties the selected cells, a type too, and what follows from them.
    grid->selectionModel()->select(
        QItemSelection(cell(grid, 2, Variables::kType), cell(grid, 2, Variables::kName)),
        QItemSelectionModel::ClearAndSelect);
    // Delete clears only the selected cells of row 2; row 1 keeps Speed.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(table.text(2, Variables::kType), "");
    EXPECT_EQ(table.text(2, Variables::kName), "");
    EXPECT_EQ(table.text(1, Variables::kName), "Speed");

    // Ctrl+PgDn and Ctrl+PgUp change the table; Tab on the last cell and Shift+Tab on the
    // first leave the grid.
    QTest::keyClick(grid, Qt::Key_PageDown, Qt::ControlModifier);
    auto* other = child<GridView>(&dialog, "ASG_Master_To_Slave");
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(dialog.focusWidget(), other);
    QTest::keyClick(other, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(dialog.focusWidget(), grid);
    // Variables::kVariables is used as the last row, and the last model column gives the last
    // cell.
    grid->setCurrentIndex(cell(grid, Variables::kVariables, grid->model()->columnCount() - 1));
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(dialog.focusWidget(), child<QPushButton>(&dialog, "Btn_OK"));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Backtab);
    // Backtab from model index (0, 0) leaves the grid for the tab bar.
    EXPECT_EQ(dialog.focusWidget(), tabs->tabBar());
}

}  // namespace
}  // namespace tessellor::ui

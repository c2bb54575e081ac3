#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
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
    groups.setText(6, 1, QString(120, 'W'));
    grid->adapter()->refresh();
    grid->setCurrentIndex(cell(grid, 5, 2));

    QHeaderView* header = grid->horizontalHeader();
    const int width = header->sectionSize(1);
    const QPoint caption(header->sectionViewportPosition(3) + 5, header->height() / 2);
    const QPoint border(header->sectionViewportPosition(2) - 1, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, caption);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, border);  // option clear
    EXPECT_EQ(grid->currentIndex(), cell(grid, 5, 2));
    EXPECT_FALSE(grid->selectionModel()->isColumnSelected(3, {}));
    EXPECT_EQ(header->sectionSize(1), width);

    child<QPushButton>(&dialog, "Btn_InsRow")->click();
    EXPECT_EQ(groups.text(1, 1), "first");
    EXPECT_EQ(groups.text(5, 1), "");
    EXPECT_EQ(groups.text(6, 1), "fifth");

    settings.doubleClickAutoSize = true;
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, border);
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

        QSignalSpy commits(grid->adapter(), &QAbstractItemModel::dataChanged);
        QTest::keyClick(box, Qt::Key_Return);
        settle();
        settle();  // the commit is queued, and so is the message after it
        EXPECT_EQ(table.text(1, Variables::kType), c.committed) << c.typed;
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
    EXPECT_EQ(table.text(1, Variables::kLength), "4");

    // Picking from the open list commits when the list closes.
    grid->edit(cell(grid, 1, Variables::kType));
    auto* box = grid->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(box->findText("String"), 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    settle();
    EXPECT_EQ(table.text(1, Variables::kType), "String");
    EXPECT_EQ(table.text(1, Variables::kLength), "10");
}

TEST_F(GridTest, KeyboardLeavesTheGridAndChangesAreNotLostUnasked) {
    TFEtherCATSlave_Group dialog(settings, messenger);
    dialog.FormShow(files);
    EXPECT_EQ(dialog.minimumSize(), QSize(800, 337));
    EXPECT_EQ(dialog.maximumSize(), QSize(800, 337));
    auto* grid = child<GridView>(&dialog, "ASG_Slave_To_Master");
    dialog.show();

    EXPECT_EQ(dialog.focusWidget(), grid);  // typing goes to the table at once
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.focusWidget(), child<QPushButton>(&dialog, "Btn_OK"));
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog.focusWidget(), child<QPushButton>(&dialog, "Btn_PasteRow"));

    dialog.groups().table(0).setText(1, 1, "moved down");
    auto* insert = child<QPushButton>(&dialog, "Btn_InsRow");
    insert->setFocus();
    QTest::keyClick(insert, Qt::Key_Return);  // Enter presses the focused button
    EXPECT_EQ(dialog.groups().table(0).text(2, 1), "moved down");
    EXPECT_TRUE(dialog.isVisible());

    messenger.answers = {false, true};
    QTest::keyClick(&dialog, Qt::Key_Escape);  // changed: asked, No keeps the dialog open
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();  // the close box: asked, Yes discards
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(messenger.textIndices(),
              (std::vector<int>{texts::kDiscardChanges, texts::kDiscardChanges}));
    EXPECT_FALSE(QFile::exists(files.etherCatSlaveGroup));

    messenger.shown.clear();
    dialog.FormShow(files);
    dialog.show();
    child<QPushButton>(&dialog, "Btn_Cancel")->click();  // unchanged: closes at once
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(GridTest, AFailedCheckShowsItsCell) {
    TFEtherCATSlave dialog(settings, messenger);
    dialog.FormShow(files);
    auto* tabs = child<QTabWidget>(&dialog, "PC_Tables");
    auto* grid = child<GridView>(&dialog, "ASG_Master_To_Slave");
    dialog.show();
    tabs->setCurrentIndex(0);
    Table& table = dialog.variables().table(1);
    for (int row = 1; row <= 200; ++row)
        table.setText(row, Variables::kType, "Int8");
    table.setText(200, Variables::kType, "String");
    table.setText(200, Variables::kLength, "0");

    child<QPushButton>(&dialog, "Btn_OK")->click();
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{1051});
    EXPECT_EQ(tabs->currentIndex(), 1);
    const QModelIndex length = cell(grid, 200, Variables::kLength);
    EXPECT_EQ(grid->currentIndex(), length);
    EXPECT_EQ(grid->selectionModel()->selectedIndexes(), QModelIndexList{length});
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
    dialog.variables().pasteText(
        0, 1, 1, "Y\tInt16\t2\tSpeed\nN\tArray\t20\tBuffer\nY\tBool\t1\tFlag", messenger);
    source->adapter()->refresh();

    source->selectionModel()->select(QItemSelection(cell(source, 1, 1), cell(source, 3, 4)),
                                     QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(source, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, "Y\tInt16\t2\tSpeed\nN\tArray\t20\tBuffer\nY\tBool\t1\tFlag");

    tabs->setCurrentIndex(1);
    target->setCurrentIndex(cell(target, 1, 1));
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.variables().cellsText(1, 1, 1, 3, 4), copied);
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(target->model()->index(2, Variables::positionColumn(1)).data().toString(), "2");

    // From the Type column of row 255: each line's "Y"/"N" is no type, the third line finds no
    // row.
    target->setCurrentIndex(cell(target, 255, Variables::kType));
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].kind, ScriptedMessenger::Kind::Warning);
    EXPECT_EQ(messenger.shown[0].message, Message(texts::kPastedLinesLeftOut)
                                              .value(1)
                                              .value(QStringLiteral("\n"))
                                              .text(texts::kPastedValuesRefused)
                                              .value(2));
}

}  // namespace
}  // namespace tessellor::ui

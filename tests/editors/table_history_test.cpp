#include "editors/table_history.h"

#include <gtest/gtest.h>

namespace tessellor {
namespace {

// Two small check-box tables: a box's state and a cell's read-only mark are kept apart from its
// text, so a step must take back all three.
std::vector<Table> twoTables() {
    TableLayout layout;
    layout.kind = TableLayout::Kind::CheckBox;
    layout.capacity = 3;
    layout.columns = {{"Name", 0, -1, kCheckBoxColumn, 60, 0xFFFFFF, {}},
                      {"Value", 0, -1, kTextColumn, 60, 0xFFFFFF, {}}};
    return {Table(layout), Table(layout)};
}

class TableHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tables[0].setText(1, 2, QStringLiteral("kept"));
        history.reset(tables);
    }
    std::vector<Table> tables = twoTables();
    TableHistory history;
};

TEST_F(TableHistoryTest, ChangesInSeveralTablesAreOneStepBackAndForth) {
    const std::vector<Table> start = tables;
    tables[1].setText(2, 2, QStringLiteral("new"));
    tables[1].setChecked(2, 1, true);
    tables[0].setReadOnly(3, 2, true);
    history.record(tables);
    const std::vector<Table> changed = tables;
    EXPECT_TRUE(history.canUndo());
    EXPECT_FALSE(history.canRedo());

    // The first cell a step restores is the first changed one in table order.
    EXPECT_EQ(history.undo(tables), (TableCell{0, 3, 2}));
    for (size_t index = 0; index < tables.size(); ++index)
        EXPECT_TRUE(tables[index].sameCells(start[index])) << "table " << index;
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.canRedo());

    EXPECT_EQ(history.redo(tables), (TableCell{0, 3, 2}));
    for (size_t index = 0; index < tables.size(); ++index)
        EXPECT_TRUE(tables[index].sameCells(changed[index])) << "table " << index;
    EXPECT_FALSE(history.redo(tables).has_value());
}

TEST_F(TableHistoryTest, NoChangeMakesNoStepAndUndoClosesWhatIsNotYetAStep) {
    history.record(tables);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.undo(tables).has_value());

    tables[0].setText(1, 2, QStringLiteral("first"));
    history.record(tables);
    tables[0].setText(1, 2, QStringLiteral("second"));  // not recorded
    EXPECT_EQ(history.undo(tables), (TableCell{0, 1, 2}));
    EXPECT_EQ(tables[0].text(1, 2), "first");
    EXPECT_EQ(history.undo(tables), (TableCell{0, 1, 2}));
    EXPECT_EQ(tables[0].text(1, 2), "kept");
    EXPECT_FALSE(history.canUndo());
}

TEST_F(TableHistoryTest, ANewStepEndsTheRedoStepsAndResetForgetsEveryStep) {
    tables[0].setText(2, 2, QStringLiteral("a"));
    history.record(tables);
    tables[0].setText(3, 2, QStringLiteral("b"));
    history.record(tables);
    history.undo(tables);
    ASSERT_TRUE(history.canRedo());

    tables[1].setText(1, 2, QStringLiteral("c"));
    history.record(tables);
    EXPECT_FALSE(history.canRedo());
    // The undone step stays undone: taking back the new step leaves the first one.
    history.undo(tables);
    EXPECT_EQ(tables[0].text(2, 2), "a");
    EXPECT_EQ(tables[0].text(3, 2), "");
    EXPECT_EQ(tables[1].text(1, 2), "");

    history.reset(tables);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    // Steps are measured from what reset was given.
    tables[0].setText(2, 2, QStringLiteral("d"));
    history.record(tables);
    history.undo(tables);
    EXPECT_EQ(tables[0].text(2, 2), "a");
}

}  // namespace
}  // namespace tessellor

/*
 * Keeps undo steps as cell-by-cell differences against a snapshot of the tables, recorded_, and
 * puts them back onto the live tables. record compares each table with the snapshot, turns the
 * differing cells into one numbered step and moves the snapshot forward. undo and redo hand a step
 * between the two stacks through replay, which writes the chosen side into both the tables and the
 * snapshot. reset has to run before the first record, because record reads recorded_[index] for
 * every table it is given.
 */
#include "editors/table_history.h"

#include <algorithm>

namespace tessellor {

void TableHistory::reset(const std::vector<Table>& tables) {
    recorded_ = tables;
    undo_.clear();
    redo_.clear();
}

void TableHistory::record(const std::vector<Table>& tables) {
    // The number is only claimed at the assignment to lastStep_ below, so a record that finds no
    // change uses up no number.
    Step step{lastStep_ + 1, {}};
    for (size_t index = 0; index < tables.size(); ++index) {
        const Table& now = tables[index];
        const Table& before = recorded_[index];
        // Unchanged tables skip the scan; the scan walks the rows and columns of the current table
        // and reads the snapshot at the same cells.
        if (now.sameCells(before))
            continue;
        for (int row = 1; row <= now.rowCount(); ++row) {
            for (int column = 1; column <= now.columnCount(); ++column) {
                if (now.cellAt(row, column) != before.cellAt(row, column))
                    step.changes.push_back({{static_cast<int>(index), row, column},
                                            before.cellAt(row, column),
                                            now.cellAt(row, column)});
            }
        }
    }
    if (step.changes.empty())
        return;
    lastStep_ = step.number;
    undo_.push_back(std::move(step));
    // A new step drops the redo stack, since its steps were measured against a state that no
    // longer holds.
    redo_.clear();
    // The snapshot follows the tables, so the next step holds only what changes after this one.
    recorded_ = tables;
}

std::optional<TableCell> TableHistory::undo(std::vector<Table>& tables) {
    // Edits not yet recorded become a step first, so undo takes them back rather than the step
    // before them.
    record(tables);
    return replay(undo_, redo_, true, tables);
}

std::optional<TableCell> TableHistory::redo(std::vector<Table>& tables) {
    return replay(redo_, undo_, false, tables);
}

// A step counts as made only while it sits on the undo stack; undo moves it onto the redo stack.
bool TableHistory::isDone(int step) const {
    return std::any_of(undo_.begin(), undo_.end(),
                       [step](const Step& made) { return made.number == step; });
}

std::optional<TableCell> TableHistory::replay(std::vector<Step>& from, std::vector<Step>& to,
                                              bool undoing, std::vector<Table>& tables) {
    if (from.empty())
        return std::nullopt;
    Step step = std::move(from.back());
    from.pop_back();
    for (const Change& change : step.changes) {
        const Table::Cell& content = undoing ? change.before : change.after;
        tables[static_cast<size_t>(change.at.table)].setCell(change.at.row, change.at.column,
                                                             content);
        // The snapshot gets the same content, or the next record would take the restored cells for
        // a new change.
        recorded_[static_cast<size_t>(change.at.table)].setCell(change.at.row, change.at.column,
                                                                content);
    }
    // front() is valid because record never pushes a step without changes.
    const TableCell first = step.changes.front().at;
    to.push_back(std::move(step));
    return first;
}

}  // namespace tessellor

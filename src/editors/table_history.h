#pragma once

#include <optional>
#include <vector>

#include "editors/table.h"

namespace tessellor {

// The undo and redo steps of an editor's tables. A step is what changed between two records:
// the cells that differ, each with its content before and after, so that a step costs what it
// changed, not the size of the tables.
class TableHistory {
  public:
    // Forgets every step; `tables` are what the next step is measured against.
    void reset(const std::vector<Table>& tables);
    // What changed in `tables` since the last record becomes one step, which ends the steps
    // that could be redone. Nothing changed: no step.
    void record(const std::vector<Table>& tables);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Takes back the last step (recording first what is not yet a step) and returns the first
    // cell it restored; nothing when there is no step.
    std::optional<TableCell> undo(std::vector<Table>& tables);
    // Makes the last undone step again and returns its first cell.
    std::optional<TableCell> redo(std::vector<Table>& tables);

    // The step the last record made, each numbered once from 1; 0 before the first.
    int lastStep() const { return lastStep_; }
    // True while step `step` is made: recorded or redone, and not undone.
    bool isDone(int step) const;

  private:
    struct Change {
        TableCell at;
        Table::Cell before;
        Table::Cell after;
    };
    struct Step {
        int number;
        std::vector<Change> changes;
    };

    // Moves the last step of `from` onto `to`, putting back the side of each change that
    // `undoing` names.
    std::optional<TableCell> replay(std::vector<Step>& from, std::vector<Step>& to, bool undoing,
                                    std::vector<Table>& tables);

    std::vector<Table> recorded_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    int lastStep_ = 0;
};

}  // namespace tessellor

/*
 * Holds the EtherCAT variable file that CANopen imports extend until the editor writes it. draft()
 * copies the kept variables, or reads the project file if nothing is kept yet. Draft::append adds
 * rows and lays the table out again. keep() takes the draft's variables and records how many rows
 * each direction gained, under the import's step. prune() drops imports from the newest backwards
 * by clearing the last rows in use, so it depends on each import's rows being at the end of its
 * table.
 */
#include "editors/pending_variables.h"

#include "editors/editor_texts.h"
#include "editors/eds_import_texts.h"

namespace tessellor {

using Variables = EtherCatVariableEditor;

Result<std::vector<int>> PendingVariables::Draft::append(
    int direction, const std::vector<NewVariable>& variables) {
    // The whole block is built and then checked with canAppendRows before any row is added, so a
    // refusal leaves the table unchanged.
    Table& table = variables_.table(direction);
    RowBlock block{direction, {}};
    for (const NewVariable& variable : variables) {
        // The cells are 0-based, so column n is stored at index n - 1.
        QStringList cells(table.columnCount());
        cells[Variables::kEnable - 1] = Table::kChecked;
        cells[Variables::kType - 1] = variable.type;
        cells[Variables::kLength - 1] = QString::number(variable.bytes);
        cells[Variables::kName - 1] = variable.name;
        const int mnemonic = Variables::groupColumn(direction) + 1;
        cells[mnemonic - 1] = variable.carries;
        block.rows.append(cells);
    }
    if (Status fits = variables_.canAppendRows({block}); !fits)
        return fits.error();
    // The new rows follow the rows already in use: with 5 in use and 3 variables, they are rows 6
    // to 8.
    const int first = table.rowsInUse() + 1;
    variables_.appendRows({block});
    // VarSetLength sets each row's length from its type; the next loop then writes each variable's
    // own byte count back over it.
    for (int row = first; row < first + static_cast<int>(variables.size()); ++row)
        variables_.VarSetLength(direction, table.text(row, Variables::kType), row);
    for (int row = first; row < first + static_cast<int>(variables.size()); ++row) {
        table.setText(row, Variables::kLength,
                      QString::number(variables[static_cast<size_t>(row - first)].bytes));
    }
    // The group and bit positions are recomputed before the moved check, so the check sees the
    // final layout.
    variables_.Show_Group(direction);
    variables_.Calc_Position_Bit(direction);
    if (const std::optional<QString> moved = variables_.movedSinceLoad())
        return Message(texts::kImportMoves1).value(*moved).text(texts::kImportMoves2);
    // The step is recorded and added_ counted only once the layout has passed the check; added_ is
    // indexed by direction 0 or 1.
    variables_.recordStep();
    added_[static_cast<size_t>(direction)] += static_cast<int>(variables.size());
    std::vector<int> positions;
    // Positions are read after the layout, so they are the places the new variables actually got.
    for (int row = first; row < first + static_cast<int>(variables.size()); ++row)
        positions.push_back(table.text(row, Variables::positionColumn(direction)).toInt());
    return positions;
}

QSet<QString> PendingVariables::Draft::names() const {
    QSet<QString> names;
    for (int direction = 0; direction < variables_.tableCount(); ++direction) {
        const Table& table = variables_.table(direction);
        for (int row = 1; row <= table.rowsInUse(); ++row)
            names.insert(table.text(row, Variables::kName));
    }
    return names;
}

// The loop stops at the newest import whose step isDone says is done, so an undone import below it
// stays. Its rows are cleared from the last row in use downwards: with 8 in use and 3 added, rows
// 8, 7 and 6.
void PendingVariables::prune(const std::function<bool(int)>& isDone) {
    while (!imports_.empty() && !isDone(imports_.back().step)) {
        for (int direction = 0; direction < variables_->tableCount(); ++direction) {
            Table& table = variables_->table(direction);
            const int last = table.rowsInUse();
            for (int k = 0; k < imports_.back().rows[static_cast<size_t>(direction)]; ++k)
                table.clearRow(last - k);
            variables_->Show_Group(direction);
            variables_->Calc_Position_Bit(direction);
        }
        imports_.pop_back();
    }
}

// When variables are kept, the draft gets its own copy, so an append that is refused or never kept
// leaves them unchanged. When the file cannot be read, the first failure is returned.
Result<PendingVariables::Draft> PendingVariables::draft(const ProjectFiles& files) const {
    if (variables_)
        return Draft(*variables_);
    Variables read;
    if (const std::vector<Message> failures = read.open(files); !failures.empty())
        return failures.front();
    return Draft(std::move(read));
}

void PendingVariables::keep(Draft draft, int step) {
    variables_ = std::move(draft.variables_);
    imports_.push_back({step, draft.added_});
}

QByteArray PendingVariables::fileBytes() const {
    return variables_ ? variables_->fileBytes() : QByteArray();
}

// Only the variables are taken over; with no imports, empty() is true and prune has nothing to
// remove.
void PendingVariables::startFrom(const PendingVariables& other) {
    variables_ = other.variables_;
    imports_.clear();
}

void PendingVariables::clear() {
    variables_.reset();
    imports_.clear();
}

}  // namespace tessellor

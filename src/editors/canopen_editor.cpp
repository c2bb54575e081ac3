/*
 * Turns the two-table CANopen setup into TableEditor layouts, checks each row's number, byte-count
 * and address cells, and keeps address cells in step when bytes of the internal array move.
 * Validation runs the row checks of each table in tab order and calls tablesFailure only when no
 * row failed. The address methods share forEachAddress, which clamps each row's byte count to what
 * its count check allows, so a bad count never reaches past the address columns. Variables and
 * devices from imports wait in pending_ and pendingDevices_ until save writes them with the
 * editor's own file; afterLoad and a successful save clear both.
 */
#include "editors/canopen_editor.h"

#include <QFileInfo>
#include <algorithm>

#include "base/hex_text.h"
#include "base/integer_text.h"
#include "editors/editor_texts.h"

namespace tessellor {
namespace {

TableLayout tableLayout(const project::SectionLayout& section, const CanOpenTable& table) {
    // Attribute k of the section belongs to column look k, so both lists must have the same
    // length.
    Q_ASSERT(section.attributes.size() == table.columns.size());
    TableLayout layout;
    layout.capacity = section.capacity;
    layout.section = section.path;
    layout.tabText = table.tab;
    layout.numberHeader = table.numberHeader;
    for (size_t index = 0; index < table.columns.size(); ++index) {
        const ColumnLook& look = table.columns[index];
        layout.columns.push_back({.attribute = section.attributes[index],
                                  .header = look.header,
                                  .hint = look.hint,
                                  .flags = look.flags,
                                  .width = look.width,
                                  .colour = look.colour});
    }
    return layout;
}

// Section 0 feeds table 0 and section 1 feeds table 1, so the file layout needs at least two
// sections in tab order.
TableEditor::Setup tableSetup(const CanOpenEditor::Setup& setup) {
    const std::span<const project::SectionLayout> sections = setup.file.layout.sections;
    return {.file = &setup.file.layout,
            .deleteQuestion = setup.deleteQuestion,
            .tables = {tableLayout(sections[0], setup.tables[0]),
                       tableLayout(sections[1], setup.tables[1])}};
}

qint32 number(const Table& table, int row, int column) {
    // A cell that is empty or not a number reads as -1, which is never a byte count and never an
    // array position.
    return readInt32Or(table.text(row, column), -1);
}

// The check of a row's byte count.
const CellCheck* countCheck(const std::vector<CellCheck>& checks, int countColumn) {
    for (const CellCheck& check : checks) {
        if (check.column == countColumn)
            return &check;
    }
    return nullptr;
}

// The most addresses a row can use: the largest byte count its check lets through.
int mostAddresses(const std::vector<CellCheck>& checks, int countColumn) {
    const CellCheck* check = countCheck(checks, countColumn);
    if (!check)
        return 0;
    // With no check on the count column the result is 0, so no cell of that address run is visited
    // or reported unused; a Range count with max 8 lets columns column..column+7 be addresses.
    return check->kind == CellCheck::Kind::ByteCount ? 4 : check->max;
}

// The row's byte count when its check lets it through.
std::optional<int> validCount(const std::vector<CellCheck>& checks, int countColumn, int value) {
    const CellCheck* check = countCheck(checks, countColumn);
    if (!check)
        return std::nullopt;
    // Mirrors the checks in rowFailures, so a count accepted here is one validation also accepts.
    const bool valid = check->kind == CellCheck::Kind::ByteCount
                           ? value == 1 || value == 2 || value == 4
                           : value >= check->min && value <= check->max;
    return valid ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

void appendColumnRun(std::vector<ColumnLook>& columns, int count, ColumnLook first) {
    // Only header and hint advance; a first header of 40 with count 3 gives captions 40, 41, 42
    // and the same flags, width and colour.
    for (int step = 0; step < count; ++step) {
        columns.push_back(first);
        ++first.header;
        ++first.hint;
    }
}

CanOpenEditor::CanOpenEditor(const Setup& setup)
    : TableEditor(tableSetup(setup)),
      path_(setup.file.path),
      errorRow_(setup.errorRow),
      checks_{setup.tables[0].checks, setup.tables[1].checks},
      objectIndexColumn_(setup.objectIndexColumn) {}

QString CanOpenEditor::filePath(const ProjectFiles& files) const {
    // path_ is a pointer to a member, picking this editor's file name out of the project's files.
    return files.*path_;
}

void CanOpenEditor::afterLoad(const ProjectFiles&, std::vector<Message>&) {
    // Imports waiting for OK belong to the state before the load, so they are dropped.
    pending_.clear();
    pendingDevices_.clear();
}

void CanOpenEditor::keepImportedDevice(int step, KeptDevice device) {
    pendingDevices_.emplace_back(step, std::move(device));
}

Result<NamedFiles> CanOpenEditor::importedFiles() {
    NamedFiles imported;
    // Variables of undone steps are dropped before deciding whether the variable file is written
    // at all.
    pending_.prune([this](int step) { return isStepDone(step); });
    if (!pending_.empty())
        imported.append({QFileInfo(files().etherCatSlave).fileName(), pending_.fileBytes()});
    // Devices whose import step was undone are removed; when none are left the network file is
    // never read.
    std::erase_if(pendingDevices_,
                  [this](const auto& device) { return !isStepDone(device.first); });
    if (pendingDevices_.empty())
        return imported;
    Result<std::vector<KeptDevice>> devices = readNetwork(files().network);
    // A network file that cannot be read fails the whole result, so save writes nothing.
    if (!devices)
        return devices.error();
    for (const auto& [step, device] : pendingDevices_)
        keepDevice(*devices, device);
    imported.append({QFileInfo(files().network).fileName(), networkBytes(std::move(*devices))});
    return imported;
}

bool CanOpenEditor::save(Messenger& messenger) {
    Result<NamedFiles> together = importedFiles();
    // Nothing imported: the plain table save is enough.
    if (together && together->isEmpty())
        return TableEditor::save(messenger);
    const QFileInfo own(filePath(files()));
    const Status written =
        together ? writeFilesTogether(own.absolutePath(),
                                      NamedFiles{{own.fileName(), fileBytes()}} + *together)
                 : Status(together.error());
    if (!written) {
        messenger.error(written.error());
        return false;
    }
    // Cleared only after a successful write, so a failed save keeps the imports for another try.
    pending_.clear();
    pendingDevices_.clear();
    return true;
}

std::optional<TableFailure> CanOpenEditor::validate() const {
    for (int index = 0; index < tableCount(); ++index) {
        const int rows = table(index).rowsInUse();
        // Rows are numbered from 1 up to the last row in use.
        for (int row = 1; row <= rows; ++row) {
            if (std::vector<TableFailure> failures = rowFailures(index, row, false);
                !failures.empty())
                return std::move(failures.front());
        }
    }
    // Reached only when every row passed its own checks.
    return tablesFailure();
}

std::vector<TableFailure> CanOpenEditor::allFailures() const {
    std::vector<TableFailure> all;
    for (int index = 0; index < tableCount(); ++index) {
        const int rows = table(index).rowsInUse();
        for (int row = 1; row <= rows; ++row) {
            std::vector<TableFailure> failures = rowFailures(index, row, true);
            all.insert(all.end(), std::make_move_iterator(failures.begin()),
                       std::make_move_iterator(failures.end()));
        }
    }
    // Cross-row failures are reported only when no row has its own failure.
    if (all.empty()) {
        if (std::optional<TableFailure> across = tablesFailure())
            all.push_back(std::move(*across));
    }
    return all;
}

std::vector<TableFailure> CanOpenEditor::rowFailures(int index, int row, bool all) const {
    const Table& cells = table(index);
    std::vector<TableFailure> failures;
    // Returns true when the caller should stop, that is when only the first failure is wanted; it
    // is called only after a check has failed, because of the short-circuiting &&.
    const auto fail = [&](int column, Message message) {
        failures.push_back({std::move(message), {index, row, column}});
        return !all;
    };
    for (const CellCheck& check : checks_[static_cast<size_t>(index)]) {
        switch (check.kind) {
            case CellCheck::Kind::Range: {
                const qint32 value = number(cells, row, check.column);
                if ((value < check.min || value > check.max) &&
                    fail(check.column, rowError(errorRow_, row, check.texts.first)))
                    return failures;
                break;
            }
            case CellCheck::Kind::ByteCount: {
                const qint32 value = number(cells, row, check.column);
                if (value != 1 && value != 2 && value != 4 &&
                    fail(check.column, rowError(errorRow_, row, check.texts.first)))
                    return failures;
                break;
            }
            case CellCheck::Kind::Addresses: {
                // Relies on the count column's own check coming earlier in the list; a count that
                // failed leaves its address cells unchecked.
                const bool countFailed =
                    std::any_of(failures.begin(), failures.end(), [&](const TableFailure& failure) {
                        return failure.cell.column == check.countColumn;
                    });
                if (countFailed)
                    break;
                // A count of -1 or 0 checks no cell; the failure text of cell k is followed by the
                // highest position, kArraySize - 1.
                for (int k = 0; k < number(cells, row, check.countColumn); ++k) {
                    const qint32 position = number(cells, row, check.column + k);
                    if ((position < 0 || position > kArraySize - 1) &&
                        fail(check.column + k,
                             rowError(errorRow_, row, check.texts[k]).value(kArraySize - 1)))
                        return failures;
                }
                break;
            }
        }
    }
    return failures;
}

template <typename Visit>
void CanOpenEditor::forEachAddress(int index, Visit visit) const {
    const Table& cells = table(index);
    const std::vector<CellCheck>& checks = checks_[static_cast<size_t>(index)];
    for (const CellCheck& check : checks) {
        if (check.kind != CellCheck::Kind::Addresses)
            continue;
        const int most = mostAddresses(checks, check.countColumn);
        for (int row = 1; row <= cells.rowsInUse(); ++row) {
            // A count of 9 under a ByteCount check is treated as 4 and -1 as 0, so only real
            // address columns are read.
            const int count = std::clamp(number(cells, row, check.countColumn), 0, most);
            for (int k = 0; k < count; ++k) {
                const qint32 position = number(cells, row, check.column + k);
                if (position >= 0 && position < kArraySize)
                    visit(row, check.column + k, position);
            }
        }
    }
}

device::ArrayPositions CanOpenEditor::positionsInUse(int index) const {
    device::ArrayPositions used;
    forEachAddress(index, [&](int, int, int position) { used.set(static_cast<size_t>(position)); });
    return used;
}

CanOpenEditor::FollowedMoves CanOpenEditor::followMoves(int index, const ByteMoves& moves) {
    struct Change {
        int row;
        int column;
        int position;
    };
    FollowedMoves followed;
    std::vector<Change> changes;
    forEachAddress(index, [&](int row, int column, int position) {
        // Lost is tested before moved, so a position in both maps counts as lost and its cell is
        // left unchanged.
        if (const auto lost = moves.lost.find(position); lost != moves.lost.end()) {
            followed.lost.push_back({row, addressByte(index, column), position, lost->second});
        } else if (const auto moved = moves.moved.find(position); moved != moves.moved.end()) {
            // Visits come row by row within each address run, so consecutive changes in one row
            // count that row once.
            if (changes.empty() || changes.back().row != row)
                ++followed.rows;
            changes.push_back({row, column, moved->second});
        }
    });
    // Cells are written only after the walk, so every visit sees the table as it was before any
    // change.
    for (const auto& [row, column, position] : changes)
        table(index).setText(row, column, QString::number(position));
    recordStep();
    return followed;
}

// For an address run starting in column 5, column 7 is byte 3; columns past the run's most
// addresses hold no address.
int CanOpenEditor::addressByte(int index, int column) const {
    for (const CellCheck& check : checks_[static_cast<size_t>(index)]) {
        const int k = column - check.column;
        if (check.kind == CellCheck::Kind::Addresses && k >= 0 &&
            k < mostAddresses(checks_[static_cast<size_t>(index)], check.countColumn))
            return k + 1;
    }
    return 1;
}

Status CanOpenEditor::takePositions(int index, int row, int firstByte,
                                    const std::vector<VariablePositions>& variables) {
    const std::vector<CellCheck>& checks = checks_[static_cast<size_t>(index)];
    // The table's setup must contain an Addresses check; its first one is used.
    const auto addresses = std::find_if(checks.begin(), checks.end(), [](const CellCheck& check) {
        return check.kind == CellCheck::Kind::Addresses;
    });
    std::vector<int> positions;
    QStringList names;
    for (const VariablePositions& variable : variables) {
        positions.insert(positions.end(), variable.positions.begin(), variable.positions.end());
        names << u'"' + variable.name + u'"';
    }
    // Positions are laid out in the order of the variables; firstByte 3 with four positions gives
    // lastByte 6.
    const int lastByte = firstByte - 1 + static_cast<int>(positions.size());
    const Message taken = Message(texts::kAssignVariables)
                              .value(names.join(QStringLiteral(", ")))
                              .text(texts::kAssignTake)
                              .value(static_cast<qint64>(positions.size()))
                              .text(texts::kAssignFromByte)
                              .value(firstByte);
    Table& cells = table(index);
    const QString counted = cells.text(row, addresses->countColumn).trimmed();
    // An empty count must become a count the row accepts: under ByteCount a lastByte of 3 is
    // refused.
    if (counted.isEmpty() && !validCount(checks, addresses->countColumn, lastByte))
        return Message(taken).text(texts::kAssignCannotCarry);
    // A filled count must reach lastByte; a count of 4 with lastByte 6 is refused.
    if (!counted.isEmpty() && lastByte > number(cells, row, addresses->countColumn))
        return Message(taken).text(texts::kAssignRowHolds).value(counted).text(texts::kAssignEnd);
    // The recordStep calls surround the count and address writes, which form one undo step; a
    // refusal above changes nothing.
    recordStep();
    if (counted.isEmpty())
        cells.setText(row, addresses->countColumn, QString::number(lastByte));
    for (std::size_t k = 0; k < positions.size(); ++k) {
        cells.setText(row, addresses->column + firstByte - 1 + static_cast<int>(k),
                      QString::number(positions[k]));
    }
    recordStep();
    return {};
}

Message CanOpenEditor::cellNote(int, int column, const QString& text) const {
    const std::optional<qint32> value = readInt32(text);
    // Notes only a non-negative number in the object Index column; any other cell gets an empty
    // message.
    if (column != objectIndexColumn_ || !value || *value < 0)
        return {};
    // The note states whether the text was read as a decimal number and gives the object as four
    // hexadecimal digits.
    return Message(isDecimalInt32(text) ? texts::kObjectReadAsDecimal : texts::kObjectInHex)
        .value(hexText(static_cast<std::uint32_t>(*value), 4));
}

bool CanOpenEditor::isCellUnused(int index, int row, int column) const {
    const std::vector<CellCheck>& checks = checks_[static_cast<size_t>(index)];
    for (const CellCheck& check : checks) {
        if (check.kind != CellCheck::Kind::Addresses)
            continue;
        const int k = column - check.column;
        if (k < 0 || k >= mostAddresses(checks, check.countColumn))
            continue;
        // The first address run covering the column decides; a count the row may not have leaves
        // every cell in use.
        const std::optional<int> count =
            validCount(checks, check.countColumn, number(table(index), row, check.countColumn));
        return count && k >= *count;
    }
    return false;
}

}  // namespace tessellor

/*
 * Stores each grid's cells in one row-major vector whose size, capacity times column count, is
 * fixed at construction. Cells are reached through 1-based row and column numbers that every
 * access asserts. Inserting, deleting and swapping rows move whole Cell values, so a cell's text,
 * check, read-only mark and loaded row travel together. Check-box state lives in the cell text for
 * plain tables and in a separate flag for check-box tables. The key column decides how many
 * leading rows are in use.
 */
#include "editors/table.h"

#include <QtGlobal>
#include <algorithm>
#include <utility>

#include "app/xml_text.h"
#include "base/text_trim.h"

namespace tessellor {
Table::Table(TableLayout layout)
    : layout_(std::move(layout)),
      cells_(static_cast<size_t>(layout_.capacity) * layout_.columns.size()) {
    // Clearing at once applies freshRowChecked to every row of a check-box table.
    clear();
}

const ColumnSpec& Table::column(int column) const {
    Q_ASSERT(column >= 1 && column <= columnCount());
    return layout_.columns[static_cast<size_t>(column - 1)];
}

Table::Cell& Table::cell(int row, int column) {
    // Reuses the const lookup, so both versions share one bounds assertion.
    return const_cast<Cell&>(std::as_const(*this).cell(row, column));
}

const Table::Cell& Table::cell(int row, int column) const {
    Q_ASSERT(row >= 1 && row <= rowCount() && column >= 1 && column <= columnCount());
    // With 3 columns, row 2 column 1 is element 3.
    return cells_[static_cast<size_t>(row - 1) * layout_.columns.size() +
                  static_cast<size_t>(column - 1)];
}

const QString& Table::text(int row, int column) const {
    return cell(row, column).text;
}

void Table::setText(int row, int column, const QString& text) {
    cell(row, column).text = xml::storableText(text);
}

bool Table::isChecked(int row, int column) const {
    // In a check-box table only check-box columns can read as checked. In a plain table only the
    // exact text Y counts, so N, empty or any other text is unchecked.
    if (keepsCheckApart())
        return hasFlag(column, kCheckBoxColumn) && cell(row, column).checked;
    return text(row, column) == kChecked;
}

void Table::setChecked(int row, int column, bool checked) {
    if (keepsCheckApart())
        cell(row, column).checked = checked;
    else
        setText(row, column, checked ? kChecked : kUnchecked);
}

bool Table::isReadOnly(int row, int column) const {
    return hasFlag(column, kComputedColumn) || cell(row, column).readOnly;
}

void Table::setReadOnly(int row, int column, bool readOnly) {
    cell(row, column).readOnly = readOnly;
}

void Table::clear() {
    for (int row = 1; row <= rowCount(); ++row)
        clearRow(row);
}

void Table::clearRow(int row) {
    for (int column = 1; column <= columnCount(); ++column)
        cell(row, column) = Cell{};
    if (keepsCheckApart() && layout_.freshRowChecked)
        cell(row, 1).checked = true;
}

void Table::insertRow(int row) {
    // Copies run from the bottom up so that no row is overwritten before it has moved. The former
    // last row is dropped.
    for (int target = rowCount(); target > row; --target) {
        for (int column = 1; column <= columnCount(); ++column)
            cell(target, column) = cell(target - 1, column);
    }
    clearRow(row);
}

void Table::deleteRow(int row) {
    // Copies run top-down here, the mirror of insertRow, so each row is read before it is
    // overwritten.
    for (int target = row; target < rowCount(); ++target) {
        for (int column = 1; column <= columnCount(); ++column)
            cell(target, column) = cell(target + 1, column);
    }
    clearRow(rowCount());
}

void Table::swapRows(int first, int second) {
    for (int column = 1; column <= columnCount(); ++column)
        std::swap(cell(first, column), cell(second, column));
}

void Table::setLoadedRow(int row, int fileRow) {
    // Every cell of the row gets the number, although loadedRow() reads only column 1.
    for (int column = 1; column <= columnCount(); ++column)
        cell(row, column).loadedRow = fileRow;
}

bool Table::isKeyEmpty(int row) const {
    return trimControl(text(row, layout_.keyColumn)).isEmpty();
}

int Table::rowsInUse() const {
    int row = 1;
    // Stops at the first empty key even when later rows are filled. Keys on rows 1, 2 and 4 give
    // 2, and firstRowLeftOut then finds row 4 if it holds data.
    while (row <= rowCount() && !isKeyEmpty(row))
        ++row;
    return row - 1;
}

bool Table::isUsed(int row) const {
    for (int column = 1; column <= columnCount(); ++column) {
        if (hasFlag(column, kCheckBoxColumn))
            continue;
        // A check-box table counts whitespace-only text as filled; a plain table trims it first.
        const bool filled = keepsCheckApart() ? !text(row, column).isEmpty()
                                              : !trimControl(text(row, column)).isEmpty();
        if (filled)
            return true;
    }
    return false;
}

bool Table::holdsData(int row) const {
    for (int column = 1; column <= columnCount(); ++column) {
        if (hasFlag(column, kCheckBoxColumn | kComputedColumn))
            continue;
        if (!trimControl(text(row, column)).isEmpty())
            return true;
    }
    return false;
}

int Table::firstRowLeftOut() const {
    for (int row = rowsInUse() + 1; row <= rowCount(); ++row) {
        if (holdsData(row))
            return row;
    }
    return 0;
}

}  // namespace tessellor

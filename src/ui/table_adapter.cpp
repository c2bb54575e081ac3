/*
 * Maps one table of a TableEditor onto Qt's item model: model row r is table row r + 1, model
 * column 0 is a row-number column and model column c is table column c. data() builds colours,
 * check states, alignment and hints from the table's column flags, the editor's unused-cell test
 * and a map of refused cells that setFailures replaces. setData and clearCells hand edits to the
 * editor and then call refresh, which repaints every cell and emits tablesChanged. A change of
 * refusals repaints only the background and tooltip roles, and retranslate repaints only the
 * headers.
 */
#include "ui/table_adapter.h"

#include <QColor>

#include "editors/cell_events.h"
#include "text/text_table.h"

namespace tessellor::ui {
namespace {

// Background of the row-number column 0.
const QColor kNumberColumn(0xF0, 0xF0, 0xF0);
// A cell whose content the readers leave out.
const QColor kUnusedCell(0xE2, 0xE2, 0xE2);
const QColor kUnusedText(0x80, 0x80, 0x80);
// A cell OK's checks would refuse.
const QColor kFailingCell(0xFF, 0xB4, 0xB4);

}  // namespace

TableAdapter::TableAdapter(TableEditor& editor, int tableIndex, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), tableIndex_(tableIndex) {}

int TableAdapter::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table().rowCount();
}

int TableAdapter::columnCount(const QModelIndex& parent) const {
    // One more than the table's columns, for the row-number column 0.
    return parent.isValid() ? 0 : table().columnCount() + 1;
}

QVariant TableAdapter::data(const QModelIndex& index, int role) const {
    // Table rows count from 1, so model row 0 shows the number 1 in column 0.
    const int row = index.row() + 1;
    const int column = index.column();
    if (column == 0) {
        if (role == Qt::DisplayRole)
            return row;
        if (role == Qt::BackgroundRole)
            return kNumberColumn;
        return {};
    }
    const bool checkBox = table().hasFlag(column, kCheckBoxColumn);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // A check-box column in a Plain layout shows only its box and no text; other layouts
            // show the text beside it.
            return checkBox && table().layout().kind == TableLayout::Kind::Plain
                       ? QString()
                       : table().text(row, column);
        case Qt::CheckStateRole:
            if (checkBox)
                return table().isChecked(row, column) ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::BackgroundRole:
            // A refusal colour comes before the unused grey, which comes before the column's own
            // colour.
            if (failureAt(row, column))
                return kFailingCell;
            if (editor_.isCellUnused(tableIndex_, row, column))
                return kUnusedCell;
            return QColor::fromRgb(table().column(column).colour);
        case Qt::ForegroundRole:
            if (editor_.isCellUnused(tableIndex_, row, column))
                return kUnusedText;
            return {};
        case Qt::ToolTipRole: {
            // The refusal comes first and then the editor's note, one per line; with neither there
            // is no tooltip.
            QStringList hints;
            if (const QString* failure = failureAt(row, column))
                hints << *failure;
            if (const QString note = cellNote(index, table().text(row, column)); !note.isEmpty())
                hints << note;
            return hints.isEmpty() ? QVariant() : QVariant(hints.join(u'\n'));
        }
        case Qt::TextAlignmentRole:
            if (table().hasFlag(column, kCentred))
                return int(Qt::AlignCenter);
            return {};
        default:
            return {};
    }
}

bool TableAdapter::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int row = index.row() + 1;
    const int column = index.column();
    // Column 0 and read-only cells refuse every edit.
    if (column < 1 || table().isReadOnly(row, column))
        return false;
    // A check state counts only in check-box columns; any other role returns false and leaves the
    // table untouched.
    if (role == Qt::CheckStateRole && table().hasFlag(column, kCheckBoxColumn))
        editor_.enterCheck(tableIndex_, row, column, value.value<Qt::CheckState>() == Qt::Checked);
    else if (role == Qt::EditRole)
        editor_.enterText(tableIndex_, row, column, value.toString());
    else
        return false;
    // The whole table repaints, since the editor may have recomputed other cells too.
    refresh();
    return true;
}

Qt::ItemFlags TableAdapter::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int column = index.column();
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The row-number column and read-only cells can be selected but neither edited nor checked.
    if (column == 0 || table().isReadOnly(index.row() + 1, column))
        return result;
    if (table().hasFlag(column, kCheckBoxColumn))
        return result | Qt::ItemIsUserCheckable;
    return result | Qt::ItemIsEditable;
}

QVariant TableAdapter::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        const int text =
            section == 0 ? table().layout().numberHeader : table().column(section).header;
        // A negative text number means the header has no text.
        return text < 0 ? QString() : uiTexts().text(text);
    }
    if (role == Qt::ToolTipRole)
        return headerHint(table(), section);
    return {};
}

QString TableAdapter::cellNote(const QModelIndex& index, const QString& text) const {
    return editor_.cellNote(tableIndex_, index.column(), text).render();
}

void TableAdapter::refresh() {
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    Q_EMIT tablesChanged();
}

void TableAdapter::clearCells(const QModelIndexList& cells) {
    std::vector<TableCell> chosen;
    for (const QModelIndex& cell : cells) {
        // Cells of column 0 are skipped, and model rows become table rows by adding 1.
        if (cell.column() >= 1)
            chosen.push_back({tableIndex_, cell.row() + 1, cell.column()});
    }
    editor_.clearCells(chosen);
    refresh();
}

void TableAdapter::setFailures(Failures failures) {
    // An unchanged map emits nothing, so a recheck that finds the same refusals repaints nothing.
    if (failures == failures_)
        return;
    failures_ = std::move(failures);
    // Only the background and tooltip of data columns depend on the refusals, so column 0 and the
    // other roles are left alone.
    Q_EMIT dataChanged(index(0, 1), index(rowCount() - 1, columnCount() - 1),
                       {Qt::BackgroundRole, Qt::ToolTipRole});
}

const QString* TableAdapter::failureAt(int row, int column) const {
    // Keys are table (row, column) pairs, not model positions.
    const auto found = failures_.find({row, column});
    return found == failures_.end() ? nullptr : &found->second;
}

void TableAdapter::retranslate() {
    // Only the headers depend on the language here; cells are not repainted.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

}  // namespace tessellor::ui

/*
 * Shows one editor table through a TableAdapter, converting between the table's 1-based rows and
 * the view's 0-based ones; column 0 holds the row numbers and data columns count from 1 in both.
 * The model is attached only by attachTable. Column widths start from the table's layout and are
 * then widened for their captions whenever the view is shown or the header texts change.
 * keyPressEvent tries its special keys in a fixed order before handing the rest to QTableView.
 * Moves that leave the grid, change tab or paste are only signalled to the dialog.
 */
#include "ui/grid_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "editors/cell_events.h"
#include "ui/cell_delegates.h"

namespace tessellor::ui {
namespace {

bool isEnter(const QKeyEvent* event) {
    // Both the main Return key and the keypad Enter count.
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isControlTab(const QKeyEvent* event) {
    // Shift+Tab arrives as Key_Backtab; any other modifiers may be held together with Ctrl.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    return tab && (event->modifiers() & Qt::ControlModifier);
}

// Room beside a column caption, both sides together.
constexpr int kCaptionPadding = 4;

bool isControlPage(const QKeyEvent* event) {
    const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    // Equality demands Ctrl alone: Ctrl+Shift+PgDn is not taken.
    return page && event->modifiers() == Qt::ControlModifier;
}

}  // namespace

GridView::GridView(TableAdapter* adapter, const ProgramSettings& settings, QWidget* parent)
    : QTableView(parent), adapter_(adapter), settings_(settings) {
    // The row numbers are column 0 of the model, so the view's own row header would show them
    // twice.
    verticalHeader()->hide();
    QHeaderView* header = horizontalHeader();
    header->setHighlightSections(false);
    // A caption a little wider than the header's margins allow shows whole, centred, instead
    // of cut short with "…".
    header->setTextElideMode(Qt::ElideNone);
    // A header press would select the column and make its top cell current, so that the next
    // row operation acted on row 1; a double click on a border would fit the column whatever
    // the option says.
    disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
    disconnect(header, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(header, &QHeaderView::sectionDoubleClicked, this, &GridView::fitColumn);
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this, &GridView::fitColumn);
    // Only a click on the row-number column selects the whole row; clicks on data cells keep the
    // normal behaviour.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == 0)
            selectRow(index.row());
    });
}

void GridView::attachTable() {
    // A second call does nothing, so the delegates and connections are made only once.
    if (model())
        return;
    setModel(adapter_);
    // Plain text cells by default; drop-down and check-box columns get their own delegates in the
    // loop below.
    setItemDelegate(new TextDelegate(this));
    // New header texts mean a new language, so the widths start again from the layout before
    // fitting the captions.
    connect(adapter_, &QAbstractItemModel::headerDataChanged, this, [this] { fitCaptions(true); });
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    const Table& table = adapter_->table();
    // Column 0 takes the width of the row numbers from the table's layout, not from a column
    // description.
    setColumnWidth(0, laidOutWidth(0));
    // The table counts only data columns, numbered from 1, so the loop runs up to columnCount
    // inclusive.
    for (int column = 1; column <= table.columnCount(); ++column) {
        const ColumnSpec& described = table.column(column);
        setColumnWidth(column, described.width);
        if (described.flags & kDropDownColumn) {
            auto* choices = new ChoiceDelegate(described.choices, this);
            connect(choices, &ChoiceDelegate::typedNoChoice, this, &GridView::typedNoChoice);
            setItemDelegateForColumn(column, choices);
        } else if (described.flags & kCheckBoxColumn)
            setItemDelegateForColumn(column, new CheckBoxDelegate(this));
    }
    // No cell is current yet, so this lands on view index (0, 1): table row 1, first data column.
    setCurrentRow(1);
}

int GridView::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() + 1 : 1;
}

void GridView::setCurrentRow(int row) {
    const int column = currentIndex().isValid() ? currentIndex().column() : 1;
    // The current column is kept; when no cell is current, the first data column is taken.
    setCurrentIndex(model()->index(row - 1, column));
}

void GridView::showCell(int row, int column) {
    const QModelIndex cell = model()->index(row - 1, column);
    setCurrentIndex(cell);
    selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
    scrollTo(cell);
    setFocus();
}

int GridView::laidOutWidth(int column) const {
    const Table& table = adapter_->table();
    return column == 0 ? table.layout().numberWidth : table.column(column).width;
}

int GridView::captionWidth(int column) const {
    const QString caption =
        adapter_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return horizontalHeader()->fontMetrics().horizontalAdvance(caption) + kCaptionPadding;
}

void GridView::fitCaptions(bool fromLayout) {
    for (int column = 0; column < adapter_->columnCount(); ++column) {
        const int width = fromLayout ? laidOutWidth(column) : columnWidth(column);
        // A column laid out 60 wide whose caption needs 75 becomes 75; if the caption needs 40, it
        // stays 60.
        setColumnWidth(column, std::max(width, captionWidth(column)));
    }
}

int GridView::columnsWidth() {
    // The captions are fitted first so that the total includes any widening they need.
    fitCaptions(false);
    return horizontalHeader()->length();
}

void GridView::fitColumnsInto(int width) {
    const int excess = columnsWidth() - width;
    const int last = adapter_->columnCount() - 1;
    // With 500 pixels of columns in a width of 450, the excess is 50. A last column of 120 whose
    // caption needs 80 would become 70 and stops at 80, so the columns may still not fit.
    if (excess > 0)
        setColumnWidth(last, std::max(captionWidth(last), columnWidth(last) - excess));
}

void GridView::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // Until attachTable there is no model and nothing to measure.
    if (model())
        fitCaptions(false);
}

void GridView::fitColumn(int column) {
    // The column is fitted to its contents only when the settings allow it.
    if (fitsColumnOnDoubleClick(settings_, 0))
        resizeColumnToContents(column);
}

bool GridView::jump() {
    const QModelIndex current = currentIndex();
    // Table row of the current cell, or 0 when there is none.
    const GridCell from{current.isValid() ? current.row() + 1 : 0, current.column()};
    const std::optional<GridCell> to = enterKeyTarget(settings_, adapter_->table(), from);
    // No target means the grid has no Enter rule to apply, and the key goes on to QTableView.
    if (!to)
        return false;
    // A target equal to the current cell moves nothing, but Enter still counts as handled.
    if (*to != from)
        setCurrentIndex(model()->index(to->row - 1, to->column));
    return true;
}

// The bounding block of the selected data cells (the current cell when nothing is selected);
// the row numbers are not copied.
void GridView::copySelection() {
    QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty() && currentIndex().isValid())
        cells << currentIndex();
    // The bounds start past the far edges so that the first data cell sets all four.
    int top = adapter_->rowCount(), bottom = -1, left = adapter_->columnCount(), right = -1;
    for (const QModelIndex& cell : std::as_const(cells)) {
        if (cell.column() < 1)
            continue;
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    // Only row-number cells were selected, or nothing at all: the clipboard is left as it was.
    if (bottom < 0)
        return;
    QGuiApplication::clipboard()->setText(adapter_->cellsText(top + 1, left, bottom + 1, right));
}

bool GridView::leavesAtEdge(const QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    // Ctrl+Tab is left to the isControlTab branch of keyPressEvent.
    if (event->modifiers() & Qt::ControlModifier)
        return false;
    const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    const bool backward = event->key() == Qt::Key_Backtab ||
                          (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
    const bool atEnd =
        current.row() == model()->rowCount() - 1 && current.column() == model()->columnCount() - 1;
    // An invalid current index, with row and column −1, also counts as the start.
    const bool atStart = current.row() <= 0 && current.column() <= 0;
    if (!(forward && atEnd) && !(backward && atStart))
        return false;
    // QWidget's version moves the focus to the next or previous widget, where QAbstractItemView's
    // would only move between cells.
    return QWidget::focusNextPrevChild(forward);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // While a cell is being edited, Enter closes the editor instead; the move then happens in
    // closeEditor.
    if (isEnter(event) && state() != EditingState && jump()) {
        event->accept();
        return;
    }
    if (leavesAtEdge(event)) {
        event->accept();
        return;
    }
    if (isControlPage(event)) {
        // PgDn asks for the next tab (+1) and PgUp for the one before (−1).
        Q_EMIT tabStepRequested(event->key() == Qt::Key_PageDown ? 1 : -1);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        QModelIndexList cells = selectionModel()->selectedIndexes();
        if (cells.isEmpty() && currentIndex().isValid())
            cells << currentIndex();
        // With no selection, only the current cell is emptied.
        adapter_->clearCells(cells);
        event->accept();
        return;
    }
    if (isControlTab(event)) {
        // Reached only with Ctrl held, since leavesAtEdge turns Ctrl away.
        const bool backwards =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        Q_EMIT leaveRequested(!backwards);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        // Pasting from the row-number column starts at the first data column.
        const int column = currentIndex().isValid() ? std::max(1, currentIndex().column()) : 1;
        Q_EMIT textPasted(currentRow(), column, QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Qt's item delegates close an editor with SubmitModelCache when Enter commits it, so Enter
    // moves on after editing as it does outside an editor.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        jump();
}

}  // namespace tessellor::ui

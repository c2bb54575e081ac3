#pragma once

#include <QTableView>

#include "app/program_settings.h"
#include "ui/table_adapter.h"

namespace tessellor::ui {

// The grid of one editor table: a click on a row number selects the row, a double click on a
// header or on its border fits the column and Enter moves to the next cell, the last two while
// their options are set. Header clicks leave the current cell alone. Ctrl+C copies the selected
// cells to the clipboard as tab-separated text, Ctrl+V hands the clipboard's text to the
// dialog, and Ctrl+Tab and Ctrl+Shift+Tab ask the dialog to move the focus out of the grid, as
// Tab on the last cell and Shift+Tab on the first do. Delete empties the selected cells;
// Ctrl+PgUp and Ctrl+PgDn ask for the tab before or after.
// Drop-down and check-box columns get their delegates.
class GridView : public QTableView {
    Q_OBJECT

  public:
    GridView(TableAdapter* adapter, const ProgramSettings& settings, QWidget* parent = nullptr);

    // Shows the table: rows, widths and delegates. The dialog does it when it first opens, so
    // that creating every dialog at start-up stays cheap; until then the grid has no model.
    void attachTable();

    TableAdapter* adapter() const { return adapter_; }
    // The current row as the table counts (1-based); row 1 when no cell is current.
    int currentRow() const;
    // The table column (0: the row numbers) of the current cell; 0 when there is none.
    int currentColumn() const { return currentIndex().isValid() ? currentIndex().column() : 0; }
    void setCurrentRow(int row);
    // Makes (row, column) the current and only selected cell and scrolls it into view.
    void showCell(int row, int column);
    // The width of all columns together, once the captions of the language shown have their
    // room.
    int columnsWidth();
    // Narrows the last column, no further than its caption allows, until all columns fit in
    // `width` where they can.
    void fitColumnsInto(int width);

  Q_SIGNALS:
    // Ctrl+V: `text` is to be pasted from data cell (row, column) on.
    void textPasted(int row, int column, const QString& text);
    // Ctrl+Tab (forward) or Ctrl+Shift+Tab.
    void leaveRequested(bool forward);
    // Ctrl+PgDn (+1) or Ctrl+PgUp (-1).
    void tabStepRequested(int step);
    // Typing into a drop-down cell stood for no single choice; the cell kept its value.
    void typedNoChoice(const QString& typed);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    // Moves on as Enter does; false when Enter is left to the grid.
    bool jump();
    void fitColumn(int column);
    int laidOutWidth(int column) const;
    int captionWidth(int column) const;
    // Widens the columns whose captions need more room in the language shown; `fromLayout`
    // (a new language) starts again from the laid-out widths, else from the present ones.
    // Measured when shown, in the font the header is painted with.
    void fitCaptions(bool fromLayout);
    void copySelection();
    // Tab on the last cell or Shift+Tab on the first: the focus leaves the grid.
    bool leavesAtEdge(const QKeyEvent* event);

    TableAdapter* adapter_;
    const ProgramSettings& settings_;
};

}  // namespace tessellor::ui

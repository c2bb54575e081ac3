#pragma once

#include <QTableView>

#include "app/program_settings.h"
#include "ui/table_adapter.h"

namespace tessellor::ui {

// The grid of one editor table: a click on a row number selects the row, a double click on a
// header fits its column and Enter moves to the next cell, the last two while their options
// are set. Drop-down and check-box columns get their delegates.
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
    void setCurrentRow(int row);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    // Moves on as Enter does; false when Enter is left to the grid.
    bool jump();

    TableAdapter* adapter_;
    const ProgramSettings& settings_;
};

}  // namespace tessellor::ui

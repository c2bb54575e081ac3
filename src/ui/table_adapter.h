#pragma once

#include <QAbstractTableModel>
#include <map>
#include <utility>

#include "editors/table_editor.h"

namespace tessellor::ui {

// Shows one table of a TableEditor in a QTableView: column 0 the row numbers, then the data
// columns; model row i is table row i + 1. Edits go to the table and then to the editor, which
// may recompute other cells.
class TableAdapter : public QAbstractTableModel {
    Q_OBJECT

  public:
    TableAdapter(TableEditor& editor, int tableIndex, QObject* parent = nullptr);

    const Table& table() const { return editor_.table(tableIndex_); }
    // Rows top..bottom and columns left..right (table numbering) as tab-separated text.
    QString cellsText(int top, int left, int bottom, int right) const {
        return editor_.cellsText(tableIndex_, top, left, bottom, right);
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // What the editor reads from `text` in the cell at `index`, shown beside it while it is
    // edited; empty when there is nothing to add.
    QString cellNote(const QModelIndex& index, const QString& text) const;

    // The tables changed (an edit, show, a row operation, an undo step): the view shows them.
    void refresh();
    // Empties the data cells among `cells` that can be edited, as one change.
    void clearCells(const QModelIndexList& cells);
    // The language changed.
    void retranslate();

    // The cells OK's checks would refuse, by (row, column) with the refusal: they are marked
    // and the refusal is their hint.
    using Failures = std::map<std::pair<int, int>, QString>;
    void setFailures(Failures failures);

  Q_SIGNALS:
    // The content of the tables changed: an edit, show, a row operation, an undo step.
    void tablesChanged();

  private:
    const QString* failureAt(int row, int column) const;

    Failures failures_;
    TableEditor& editor_;
    int tableIndex_;
};

}  // namespace tessellor::ui

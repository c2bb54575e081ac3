#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include "map/map_analysis.h"

namespace tessellor::ui {

// The positions of one internal array as a grid, kColumns to a line: each cell's upper half
// coloured by the kind of row that puts the byte, its lower half by the kind that takes it, a
// red cross on a conflict and a dot on a byte taken but never put. The tooltip lists the uses.
class PositionGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    static constexpr int kColumns = 50;
    // Roles of a cell beyond Qt's: the kinds (an int of data_map::Kind, or an invalid value),
    // and the two marks.
    enum Role { PutKindRole = Qt::UserRole, TakeKindRole, ConflictRole, UnfedRole };

    using QAbstractTableModel::QAbstractTableModel;

    void setMap(const data_map::DataMap* map, data_map::Array array);
    data_map::Array array() const { return array_; }
    // The position of a cell, or -1 beyond the array.
    int positionAt(const QModelIndex& index) const;
    QModelIndex indexOf(int position) const;
    const data_map::PositionSummary& summary(int position) const;
    // True when any position of grid line `line` is used.
    bool lineUsed(int line) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QString usesText(int position) const;

    const data_map::DataMap* map_ = nullptr;
    data_map::Array array_ = data_map::Array::In;
    data_map::ArraySummary summary_;
};

// The view of a PositionGridModel: square cells, painted as the model describes them, and
// lines without a used position hidden while `usedOnly` is set.
class PositionGrid : public QTableView {
    Q_OBJECT

  public:
    explicit PositionGrid(QWidget* parent = nullptr);

    PositionGridModel& positions() { return model_; }
    void setUsedOnly(bool usedOnly);
    // Refills the grid after the map changed.
    void reload(const data_map::DataMap* map, data_map::Array array);
    // The position of the current cell, or -1.
    int currentPosition() const;

  Q_SIGNALS:
    void currentPositionChanged(int position);

  private:
    void hideUnusedLines();

    PositionGridModel model_;
    bool usedOnly_ = false;
};

}  // namespace tessellor::ui

/*
 * Shows one internal array of a data map as a grid with kColumns positions to a line. setMap
 * resets the model and stores a per-position summary of the map. data answers custom roles for
 * each cell, and the CellPainter delegate reads those roles to draw halves, a cross and a dot.
 * PositionGrid wires the model to that delegate and fixes square cells. It hides lines with no
 * used position while usedOnly is set, and reports the current cell as a position, or -1.
 */
#include "ui/position_grid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "map/map_page.h"
#include "map/map_report.h"
#include "map/map_texts.h"

namespace tessellor::ui {
namespace {

using data_map::Access;
using data_map::Kind;

// One size serves both headers as their minimum and default section size, with fixed resizing, so
// cells stay square.
constexpr int kCellSize = 20;
const QColor kUnused(0xee, 0xee, 0xee);
const QColor kConflict(0xd0, 0x00, 0x00);

// An invalid value means no kind and gives the unused grey. Otherwise the int is turned back into
// a Kind, and that kind's colour name is parsed by QColor.
QColor colourOf(const QVariant& kind) {
    if (!kind.isValid())
        return kUnused;
    return QColor(QLatin1String(data_map::kindColour(static_cast<Kind>(kind.toInt()))));
}

// Paints a cell's two halves and marks; the current cell gets a frame.
class CellPainter : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Each cell is inset 1 pixel on every side, so a 2-pixel gap separates neighbours while
        // the grid lines are off.
        const QRect cell = option.rect.adjusted(1, 1, -1, -1);
        // With neither kind the whole cell is grey. Otherwise the upper half shows the put kind
        // and the lower half the take kind, and a missing kind paints its half grey.
        if (!index.data(PositionGridModel::PutKindRole).isValid() &&
            !index.data(PositionGridModel::TakeKindRole).isValid()) {
            painter->fillRect(cell, kUnused);
        } else {
            QRect upper = cell;
            // For a 20-pixel section the inner cell is 18 high, so the upper half covers 9 pixel
            // rows and the lower part starts just under it and covers the other 9.
            upper.setHeight(cell.height() / 2);
            painter->fillRect(upper, colourOf(index.data(PositionGridModel::PutKindRole)));
            painter->fillRect(QRect(upper.bottomLeft() + QPoint(0, 1), cell.bottomRight()),
                              colourOf(index.data(PositionGridModel::TakeKindRole)));
        }
        // save and restore keep this cell's pen, brush and antialiasing from carrying over to the
        // next cell drawn with the same painter.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (index.data(PositionGridModel::ConflictRole).toBool()) {
            painter->setPen(QPen(kConflict, 2));
            painter->drawLine(cell.topLeft(), cell.bottomRight());
            painter->drawLine(cell.bottomLeft(), cell.topRight());
        }
        if (index.data(PositionGridModel::UnfedRole).toBool()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(Qt::black);
            // The dot sits a quarter of the way down, in the middle of the upper, put half; the
            // 0.5 centres it between pixel columns.
            painter->drawEllipse(QPointF(cell.center().x() + 0.5, cell.top() + cell.height() / 4.0),
                                 2.5, 2.5);
        }
        // The current or selected cell gets a 2-pixel frame in the palette's highlight colour.
        if (option.state & QStyle::State_HasFocus || option.state & QStyle::State_Selected) {
            painter->setPen(QPen(option.palette.highlight().color(), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }
};

}  // namespace

void PositionGridModel::setMap(const data_map::DataMap* map, data_map::Array array) {
    // The reset brackets the change, so views drop their old indexes. A null map gives an empty
    // summary, and data then answers nothing.
    beginResetModel();
    map_ = map;
    array_ = array;
    summary_ = map ? data_map::summarize(*map, array) : data_map::ArraySummary{};
    endResetModel();
}

int PositionGridModel::positionAt(const QModelIndex& index) const {
    if (!index.isValid())
        return -1;
    // The position is row × 50 + column, so row 2, column 7 is position 107. Cells of the last
    // line past the array's end give -1.
    const int position = index.row() * kColumns + index.column();
    return position < data_map::kArraySize ? position : -1;
}

QModelIndex PositionGridModel::indexOf(int position) const {
    // This is the inverse of positionAt, with no range check: 107 gives row 2, column 7.
    return index(position / kColumns, position % kColumns);
}

const data_map::PositionSummary& PositionGridModel::summary(int position) const {
    // There is no bounds check here. The callers in this file pass only positions below
    // kArraySize.
    return summary_[static_cast<std::size_t>(position)];
}

bool PositionGridModel::lineUsed(int line) const {
    for (int column = 0; column < kColumns; ++column) {
        const int position = line * kColumns + column;
        // Cells past the array's end are skipped, so a partial last line counts only its real
        // positions.
        if (position < data_map::kArraySize && summary(position).used())
            return true;
    }
    return false;
}

int PositionGridModel::rowCount(const QModelIndex& parent) const {
    // The division rounds up, so a last, partly filled line is still shown. An array of 120
    // positions would give 3 lines.
    return parent.isValid() ? 0 : (data_map::kArraySize + kColumns - 1) / kColumns;
}

int PositionGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString PositionGridModel::usesText(int position) const {
    // The first line names the position and the array. With a map, one more line follows for each
    // use the summary indexes in the map's uses.
    QStringList lines{Message(texts::kMapPositionOf)
                          .value(position)
                          .text(texts::kMapOfArray)
                          .value(QString::fromLatin1(data_map::arrayName(array_)))
                          .render()};
    if (!map_)
        return lines.join(u'\n');
    for (const std::size_t index : summary(position).uses) {
        lines << data_map::useLine(map_->uses[index]).render();
    }
    return lines.join(u'\n');
}

QVariant PositionGridModel::data(const QModelIndex& index, int role) const {
    const int position = positionAt(index);
    if (position < 0 || !map_)
        return {};
    const data_map::PositionSummary& place = summary(position);
    switch (role) {
        // The tooltip and the accessible text are the same, so a screen reader hears the list of
        // uses.
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return usesText(position);
        case PutKindRole:
        case TakeKindRole: {
            // kindAt may give no kind. That becomes an invalid QVariant, which the delegate paints
            // grey.
            const auto kind =
                data_map::kindAt(*map_, place, role == PutKindRole ? Access::Put : Access::Take);
            return kind ? QVariant(static_cast<int>(*kind)) : QVariant();
        }
        case ConflictRole:
            return place.conflict;
        case UnfedRole:
            return place.unfed;
        default:
            return {};
    }
}

QVariant PositionGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section * kColumns;
    return section % 10 == 0 ? QVariant(section) : QVariant(QString());
}

PositionGrid::PositionGrid(QWidget* parent) : QTableView(parent) {
    setModel(&model_);
    // The delegate is parented to the view, which deletes it along with the view.
    setItemDelegate(new CellPainter(this));
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of stepping from cell to cell.
    setTabKeyNavigation(false);
    horizontalHeader()->setMinimumSectionSize(kCellSize);
    horizontalHeader()->setDefaultSectionSize(kCellSize);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(kCellSize);
    verticalHeader()->setDefaultSectionSize(kCellSize);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The corner above the line numbers selects nothing here; screen readers still name it.
    setCornerButtonEnabled(false);
    // The first QAbstractButton child found is taken as the corner button and given a name for
    // screen readers.
    if (auto* corner = findChild<QAbstractButton*>())
        corner->setAccessibleName(Message(texts::kMapColumnPosition).render());
    // The current index becomes a position, so listeners get -1 for no cell or for a cell past the
    // array's end.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                Q_EMIT currentPositionChanged(model_.positionAt(current));
            });
}

void PositionGrid::setUsedOnly(bool usedOnly) {
    usedOnly_ = usedOnly;
    hideUnusedLines();
}

void PositionGrid::reload(const data_map::DataMap* map, data_map::Array array) {
    // The position is read before the reset, because the reset drops the current index. It is
    // restored afterwards, or position 0 when there was none.
    const int current = currentPosition();
    model_.setMap(map, array);
    hideUnusedLines();
    setCurrentIndex(model_.indexOf(current >= 0 ? current : 0));
}

int PositionGrid::currentPosition() const {
    return model_.positionAt(currentIndex());
}

void PositionGrid::hideUnusedLines() {
    // Every line is evaluated again; with usedOnly off, all lines are shown.
    for (int line = 0; line < model_.rowCount(); ++line)
        setRowHidden(line, usedOnly_ && !model_.lineUsed(line));
}

}  // namespace tessellor::ui

#include "ui/grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "editors/cell_events.h"
#include "ui/cell_delegates.h"

namespace tessellor::ui {

GridView::GridView(TableAdapter* adapter, const ProgramSettings& settings, QWidget* parent)
    : QTableView(parent), adapter_(adapter), settings_(settings) {
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == 0)
            selectRow(index.row());
    });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int column) {
        if (fitsColumnOnDoubleClick(settings_, 0))
            resizeColumnToContents(column);
    });
}

void GridView::attachTable() {
    if (model())
        return;
    setModel(adapter_);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    const Table& table = adapter_->table();
    setColumnWidth(0, table.layout().numberWidth);
    for (int column = 1; column <= table.columnCount(); ++column) {
        const ColumnSpec& described = table.column(column);
        setColumnWidth(column, described.width);
        if (described.flags & kDropDownColumn)
            setItemDelegateForColumn(column, new ChoiceDelegate(described.choices, this));
        else if (described.flags & kCheckBoxColumn)
            setItemDelegateForColumn(column, new CheckBoxDelegate(this));
    }
    setCurrentRow(1);
}

int GridView::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() + 1 : 1;
}

void GridView::setCurrentRow(int row) {
    const int column = currentIndex().isValid() ? currentIndex().column() : 1;
    setCurrentIndex(model()->index(row - 1, column));
}

bool GridView::jump() {
    const QModelIndex current = currentIndex();
    const GridCell from{current.isValid() ? current.row() + 1 : 0, current.column()};
    const std::optional<GridCell> to = enterKeyTarget(settings_, adapter_->table(), from);
    if (!to)
        return false;
    if (*to != from)
        setCurrentIndex(model()->index(to->row - 1, to->column));
    return true;
}

void GridView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() != EditingState && jump()) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        jump();
}

}  // namespace tessellor::ui

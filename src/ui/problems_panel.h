#pragma once

#include <QWidget>
#include <vector>

#include "editors/table.h"
#include "lint/editor_warnings.h"

class QLabel;
class QListWidget;

namespace tessellor::ui {

// The warnings the project check would give about an editor's rows, listed under its grids;
// Enter or a double click on one goes to its cell. Hidden while there is none.
class ProblemsPanel : public QWidget {
    Q_OBJECT

  public:
    explicit ProblemsPanel(QWidget* parent = nullptr);

    void showWarnings(const std::vector<lint::CellWarning>& warnings);
    QListWidget* list() const { return list_; }
    void retranslate();

  Q_SIGNALS:
    void cellChosen(const TableCell& cell);

  private:
    QLabel* caption_ = nullptr;
    QListWidget* list_ = nullptr;
    std::vector<TableCell> cells_;  // of each entry of the list
};

}  // namespace tessellor::ui

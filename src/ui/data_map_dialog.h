#pragma once

#include <array>
#include <optional>

#include "map/data_map.h"
#include "map/map_analysis.h"
#include "project/project_store.h"
#include "text/translatable.h"
#include "ui/lazy_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace tessellor::ui {

class PositionGrid;
class TitlePanel;

// The Data Map window: both internal arrays as grids of positions, coloured by the kind of row
// that puts and takes each byte, with conflicts and unfed bytes marked and a legend; the uses
// of the position under the cursor in a list, from which a use opens its editor at its row. A
// cell's tooltip and the list name the object of a kept device each byte carries.
class TFDataMap : public LazyDialog, public Translatable {
    Q_OBJECT

  public:
    explicit TFDataMap(QWidget* parent = nullptr);
    ~TFDataMap() override;

    // Reads the project's map afresh and shows it; a file that cannot be read is said in the
    // window, which then shows nothing.
    void FormShow(const ProjectFiles& files);
    void Set_Lang() override;

    PositionGrid* grid(data_map::Array array);
    // The use chosen in the list, if any.
    std::optional<data_map::Use> currentUse() const;
    // Opens the editor of the chosen use: asks the window that owns the editors.
    void Btn_Open_EditorClick();

  Q_SIGNALS:
    // The editor of the use's table is to be shown at the cell of its position.
    void editorRequested(const data_map::Use& use);

  protected:
    void makeControls() override;

  private:
    void showUses(int position);
    void showLegend();
    data_map::Array activeArray() const;

    ProjectFiles files_;
    std::optional<data_map::DataMap> map_;
    data_map::UseMarks marks_;
    std::array<data_map::ProblemCount, 2> problems_{};  // of each array, for its tab's title
    Message problem_;
    TitlePanel* title_ = nullptr;
    QTabWidget* TS_Arrays = nullptr;
    PositionGrid* grids_[2] = {};
    QLabel* L_Legend = nullptr;
    QCheckBox* CB_Used_Only = nullptr;
    QLabel* L_Position = nullptr;
    QTreeWidget* LV_Uses = nullptr;
    QPushButton* Btn_Open_Editor = nullptr;
    QPushButton* Btn_Close = nullptr;
    std::vector<std::size_t> listed_;  // the uses in LV_Uses, as indices into the map
};

}  // namespace tessellor::ui

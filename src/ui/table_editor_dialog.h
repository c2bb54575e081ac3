#pragma once

#include <QColor>
#include <memory>
#include <vector>

#include "app/program_settings.h"
#include "editors/table_editor.h"
#include "project/project_store.h"
#include "text/messenger.h"
#include "text/text_run.h"
#include "text/translatable.h"
#include "ui/grid_view.h"
#include "ui/lazy_dialog.h"

class QAction;
class QTimer;
class QHBoxLayout;
class QPushButton;
class QTabWidget;

namespace tessellor::ui {

class ProblemsPanel;
class TitlePanel;

// The shape every table editor shares: a title strip with the software code and a description,
// one tab per table, and the buttons OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row.
// It opens at its laid-out size and can be enlarged or maximised to show more rows.
// The dialog is a view: the model loads, checks, edits rows and writes the file. A failed
// check shows its cell; Cancel, Escape and the close box ask before changes are lost; Enter
// presses the button that has the focus. Every change of the tables can be undone and redone
// until the dialog closes.
class TableEditorDialog : public LazyDialog, public Translatable {
    Q_OBJECT

  public:
    struct Setup {
        const char* name;  // objectName, the dialog's class name
        TextRun texts;     // caption; then description, six captions, six hints
        QSize clientSize;
        bool firstTabOnShow;       // show makes the first tab active again
        QColor windowColour = {};  // the window's background; invalid: the style's
    };

    // Makes the dialog's model; called once, when the model is first needed.
    using ModelMaker = std::unique_ptr<TableEditor> (*)();
    template <typename Editor>
    static std::unique_ptr<TableEditor> makeModel() {
        return std::make_unique<Editor>();
    }

    TableEditorDialog(ModelMaker makeModel, Setup setup, const ProgramSettings& settings,
                      Messenger& messenger, QWidget* parent = nullptr);
    ~TableEditorDialog() override;

    // FormShow, then the modal loop. Returns the dialog's result.
    int execFor(const ProjectFiles& files);
    // FormShow alone: loads the model and shows it in the grids.
    void FormShow(const ProjectFiles& files);
    void Set_Lang() final;

    int activeTable() const;
    GridView* grid(int index);
    // Makes the cell's table the active tab and the cell the current one, in view.
    void showCell(const TableCell& cell);

    // Closes without saving; asks first when the tables were changed.
    void reject() override;

    // Marks the cells OK's checks would refuse and lists the project check's warnings about
    // the rows as they stand. Runs shortly after each change of the tables.
    void refreshProblems();
    ProblemsPanel* problems() const { return problems_; }

  protected:
    void makeControls() override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Buttons of a particular editor, added after the row buttons when the controls are made.
    virtual void addOwnButtons() {}
    // The texts of the controls, once they are made.
    virtual void retranslate();

    void Btn_OKClick();
    void Btn_InsRowClick();
    void Btn_DelRow_Click();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    // Adds a button to the button row, after the row buttons.
    QPushButton* addButton(const char* name);
    // After a row operation: shows the table's new content, keeps its current row and gives
    // the grid the focus back.
    void refresh(int index, int currentRow);
    // Shows every table's new content, each keeping its current row.
    void refreshAll();
    // Gives `button` the keys that press it and names them in its hint.
    void bindKeys(QPushButton* button, const QList<QKeySequence>& keys);

    // The model, made on first use: the tables of an editor the user never opens cost nothing.
    TableEditor& model();
    // The files of the configuration the dialog was last shown for.
    const ProjectFiles& files() const { return files_; }

    Messenger& messenger_;

  private:
    void makeTables();
    // Widens the window, within the screen, until every column of every table shows whole:
    // captions in another language may need more room than the laid-out widths. Where the
    // screen is too narrow, the last column is narrowed.
    void widenForColumns();
    void makeButtons();
    // Undo and Redo: keys anywhere in the dialog, entries of every grid's context menu.
    void makeHistoryActions();
    // The warnings under the grids, looked for again shortly after each change.
    void makeProblemsPanel();
    void updateHistoryActions();
    // Undoes (or redoes) one step and shows the cell it changed.
    void replayStep(bool undo);
    QPushButton* button(const char* name);
    // Ctrl+Tab from a grid: to the first button; Ctrl+Shift+Tab: to the last.
    void leaveGrid(bool forward);
    // Ctrl+PgUp, Ctrl+PgDn: the tab before or after the active one, with its grid focused.
    void stepTab(int step);
    void showKeysInHints();
    void pasteText(int index, int row, int column, const QString& text);

    ModelMaker makeModel_;
    std::unique_ptr<TableEditor> model_;
    ProjectFiles files_;
    Setup setup_;
    const ProgramSettings& settings_;
    TitlePanel* title_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    std::vector<GridView*> grids_;
    std::vector<std::pair<QPushButton*, QList<QKeySequence>>> keys_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    ProblemsPanel* problems_ = nullptr;
    QTimer* recheck_ = nullptr;
};

}  // namespace tessellor::ui

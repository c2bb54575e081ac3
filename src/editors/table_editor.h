#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "editors/table.h"
#include "editors/table_history.h"
#include "project/project_layouts.h"
#include "project/project_store.h"
#include "text/message.h"
#include "text/messenger.h"
#include "text/result.h"

namespace tessellor {

// Rows for one table: the texts of data columns 1..n of each, a check box as "Y" or "N".
struct RowBlock {
    int table = 0;
    QList<QStringList> rows;
};

// A failed check of the tables: what to tell the user and the cell to correct.
struct TableFailure {
    Message message;
    TableCell cell;
};

// The model behind one table editor dialog: its tables in tab order, their copy flags, the four
// row operations, loading the editor's project file on show and writing it back on OK.
// Each editor adds its checks (Controllo_dati) and any extra steps of its own.
class TableEditor {
  public:
    struct Setup {
        const project::FileLayout* file;  // table k shows section k of the file
        int deleteQuestion;               // "... Row number %d" or "... Row number " + row
        std::vector<TableLayout> tables;
    };

    explicit TableEditor(Setup setup);
    virtual ~TableEditor() = default;

    int tableCount() const { return static_cast<int>(tables_.size()); }
    // The project file the editor keeps; table k shows its section k.
    const project::FileLayout& fileLayout() const { return *setup_.file; }
    Table& table(int index) { return tables_[static_cast<size_t>(index)]; }
    const Table& table(int index) const { return tables_[static_cast<size_t>(index)]; }

    // Resets every table, loads the editor's file of `files` when it exists and clears the
    // copy flags. A file that cannot be read leaves empty tables. What could not be read, in
    // the order found; nothing when everything was read.
    std::vector<Message> open(const ProjectFiles& files);
    // FormShow: open, and every failure of it reported.
    void show(const ProjectFiles& files, Messenger& messenger);

    // Btn_OKClick: validates, asks before rows are left out of the file or an unreadable file
    // is replaced, asks the question set by askBeforeSaving, then writes the whole file. True
    // when the dialog may close.
    bool accept(Messenger& messenger);
    // A question OK asks once the tables pass their checks, before it writes; false keeps the
    // dialog open.
    void askBeforeSaving(std::function<bool(Messenger&)> question) {
        beforeSaving_ = std::move(question);
    }

    // The checks of OK on every table: the first failure, or nothing when the tables may be
    // saved.
    virtual std::optional<TableFailure> validate() const = 0;
    // Every failure OK's checks would find, one per cell at most, for the grid to mark while
    // the user types: by default the first alone.
    virtual std::vector<TableFailure> allFailures() const;
    // Reports the first failure of validate and returns false, keeping its cell for the dialog
    // to show; true when there is none.
    bool Controllo_dati(Messenger& messenger) const;
    // The file OK writes.
    const QString& path() const { return path_; }
    // The cell named by the failure of the last accept, if it named one.
    const std::optional<TableCell>& failedCell() const { return failedCell_; }

    // The project files of the last open.
    const ProjectFiles& files() const { return files_; }

    // True when some cell differs from what the last show loaded.
    bool isChanged() const;

    // Ends the user's action: whatever it changed in the tables becomes one undo step. Every
    // operation below that changes cells ends with it; show forgets the steps.
    void recordStep() { history_.record(tables_); }
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // Takes back the last step, or makes the last undone one again; returns a cell it changed.
    std::optional<TableCell> undo() { return history_.undo(tables_); }
    std::optional<TableCell> redo() { return history_.redo(tables_); }
    // The last step recorded, and whether a step is made (not undone); see TableHistory.
    int lastStep() const { return history_.lastStep(); }
    bool isStepDone(int step) const { return history_.isDone(step); }

    // The row operations on table `index` at its current row `row` (1-based).
    void insertRow(int index, int row, Messenger& messenger);
    void deleteRow(int index, int row, Messenger& messenger);
    void copyRow(int index, int row);
    void pasteRow(int index, int row, Messenger& messenger);

    // Whether the blocks fit after the rows in use of their tables: each table has room for
    // its rows, and the rows they would fill hold no data. The first refusal otherwise.
    Status canAppendRows(const std::vector<RowBlock>& blocks) const;
    // Fills the rows after the rows in use of each block's table with its rows, all blocks in
    // one edit. Call canAppendRows first.
    void appendRows(const std::vector<RowBlock>& blocks);

    // The user typed or chose `text` in a cell, or set or cleared its check box.
    void enterText(int index, int row, int column, const QString& text);
    void enterCheck(int index, int row, int column, bool checked);
    // A cell changed (its text, its check box or its choice): the editor's own rules follow.
    virtual void cellChanged(int index, int row, int column);

    // What the grid shows beside a cell of `column` of table `index` that holds `text`, while
    // it is edited and as its hint: how the editor reads the text. Empty when there is nothing
    // to add.
    virtual Message cellNote(int index, int column, const QString& text) const;
    // A cell whose content the tables' readers leave out, shown greyed.
    virtual bool isCellUnused(int index, int row, int column) const;

    // The cells of rows top..bottom and columns left..right of table `index` as tab-separated
    // text; a check box gives "Y" or "N".
    QString cellsText(int index, int top, int left, int bottom, int right) const;
    // Pastes tab-separated text into table `index` from cell (row, column) on, value by value
    // as the user would enter it: computed and read-only cells are skipped, a check box takes
    // "Y" or "N", a drop-down cell only its choices. Lines below the last row and values that
    // no cell takes are left out and counted in one warning.
    void pasteText(int index, int row, int column, const QString& text, Messenger& messenger);

    // Delete on selected cells: empties each editable cell, clears each check box.
    void clearCells(const std::vector<TableCell>& cells);

    void clearCopyFlags();

    // The file as OK would write it.
    QByteArray fileBytes() const;

  protected:
    // The editor's file among the project's files.
    virtual QString filePath(const ProjectFiles& files) const = 0;
    // The last step of OK: writes the editor's file, and what else OK changes with it. Reports
    // a failure and returns false; the dialog stays open then.
    virtual bool save(Messenger& messenger);
    // Writes the file with what the tables hold.
    Status writeOwnFile() const;
    // Resets every table before loading.
    virtual void resetTables();
    // Runs after the file has been loaded, found missing or refused; adds to `failures` what
    // it could not read.
    virtual void afterLoad(const ProjectFiles& files, std::vector<Message>& failures);
    // The row operations without the undo step; the editor's own steps follow the plain ones.
    virtual void doInsertRow(int index, int row, Messenger& messenger);
    virtual void doDeleteRow(int index, int row, Messenger& messenger);
    virtual void doPasteRow(int index, int row, Messenger& messenger);
    // Inserts or deletes without further steps; true when the table changed.
    bool insertPlainRow(int index, int row, Messenger& messenger);
    bool deletePlainRow(int index, int row, Messenger& messenger);
    bool pastePlainRow(int index, int row, Messenger& messenger);

  private:
    Status load();
    Message rowsLeftOutQuestion(int index, int row) const;
    // Enters one pasted value; false when the cell does not take it.
    bool pasteValue(int index, int row, int column, const QString& value);

    Setup setup_;
    std::vector<Table> tables_;
    std::vector<Table> shown_;  // the tables as the last show left them
    TableHistory history_;
    // Set while Controllo_dati runs, which is const: it only reports.
    mutable std::optional<TableCell> failedCell_;
    std::function<bool(Messenger&)> beforeSaving_;
    ProjectFiles files_;
    QString path_;
    bool unreadable_ = false;
};

// The validation report: "Error row " text, the row number, the check's own text.
Message rowError(int errorRowText, int row, int checkText);

// A question naming a row, its text either holding "%d" for the number or ending where the
// number follows. Rendered at once: it is shown straight away.
Message rowQuestion(int textIndex, int row);

}  // namespace tessellor

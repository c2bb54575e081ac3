#pragma once

#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

#include "app/files_together.h"
#include "editors/pending_variables.h"
#include "editors/table_editor.h"
#include "editors/variable_moves.h"
#include "project/device_limits.h"
#include "project/network_file.h"
#include "project/project_layouts.h"
#include "text/result.h"
#include "text/text_run.h"

namespace tessellor {

// A CANopen project file: its place among the project's files and its layout, whose two
// sections are the two tables in tab order, one attribute per data column.
struct CanOpenFile {
    QString ProjectFiles::*path;
    const project::FileLayout& layout;
};

// Cell colours of the CANopen tables, 0xRRGGBB.
namespace canopen_colours {
inline constexpr unsigned kObject = 0xE0FAFE;   // what identifies a frame or an object
inline constexpr unsigned kAddress = 0xFCD6F4;  // positions in the internal array
inline constexpr unsigned kTiming = 0xA8FFA8;   // send and poll times, On Change
inline constexpr unsigned kTimeOut = 0xFFFFA8;  // a time-out beside a poll time
inline constexpr unsigned kText = 0xFFFFFF;     // free text
}  // namespace canopen_colours

// How the grid shows a data column.
struct ColumnLook {
    int header;  // UI text index of the caption
    int hint;    // UI text index of the header hint
    unsigned flags = kTextColumn;
    int width = 100;
    unsigned colour = 0xFFFFFF;
};

// One check of a row in use. Every cell is read by the integer text rule; a text that is not
// a number reads as -1.
struct CellCheck {
    enum class Kind {
        Range,      // the cell lies in min..max
        ByteCount,  // the cell is 1, 2 or 4
        // The first n cells from `column` lie in 0..array size - 1, n being the number in
        // `countColumn` (already checked). Cell k (from 0) fails with text k of the run,
        // followed by the highest position.
        Addresses,
    };
    Kind kind;
    int column;
    TextRun texts;  // UI text indices of the failure: one, or one for each address cell
    qint32 min = 0;
    qint32 max = 0;
    int countColumn = 0;

    static CellCheck range(int column, qint32 min, qint32 max, int text) {
        return {Kind::Range, column, {text, text}, min, max, 0};
    }
    static CellCheck byteCount(int column, int text) {
        return {Kind::ByteCount, column, {text, text}};
    }
    static CellCheck addresses(int firstColumn, int countColumn, TextRun texts) {
        return {Kind::Addresses, firstColumn, texts, 0, 0, countColumn};
    }
};

// The captions and header hints of a table, one for each column from the first data column.
struct ColumnTexts {
    TextRun headers;
    TextRun hints;

    constexpr ColumnLook look(int column, unsigned flags, int width, unsigned colour) const {
        return {headers.ofColumn(column), hints.ofColumn(column), flags, width, colour};
    }
};

// One table of a CANopen editor as the user sees it, and the checks of its rows in order.
struct CanOpenTable {
    int tab;           // UI text index of the tab caption
    int numberHeader;  // UI text index of the caption of column 0
    std::vector<ColumnLook> columns;
    std::vector<CellCheck> checks;
};

// Appends `count` columns whose captions and hints follow each other from those of `first`.
void appendColumnRun(std::vector<ColumnLook>& columns, int count, ColumnLook first);

// The model shared by the CANopen editors (PDOs, SDO client requests, SDO server objects): two
// plain tables keyed by column 1 whose numeric cells are checked against ranges and whose
// address columns point into the converter's internal array.
class CanOpenEditor : public TableEditor {
  public:
    // Positions in each internal array that the address columns point into: 0..kArraySize - 1.
    static constexpr int kArraySize = device::kArraySize;

    struct Setup {
        const CanOpenFile& file;
        int errorRow;        // "Error row " text
        int deleteQuestion;  // "... Row number " text
        std::array<CanOpenTable, 2> tables;
        int objectIndexColumn = 0;  // the column of the object Index in both tables; 0: none
    };

    explicit CanOpenEditor(const Setup& setup);

    // The first failing check of the tables in tab order, rows from 1 down and checks in their
    // order.
    std::optional<TableFailure> validate() const override;
    // Every failing check of every row in use, then the first failure across rows.
    std::vector<TableFailure> allFailures() const override;

    // Beside an object Index: the object it names in hexadecimal, and that decimal digits were
    // read as a decimal number.
    Message cellNote(int index, int column, const QString& text) const override;
    // The address cells past a row's byte count, once the count is one the row may have.
    bool isCellUnused(int index, int row, int column) const override;

    // The array positions that the rows in use of table `index` address (only the addresses
    // their byte count uses).
    device::ArrayPositions positionsInUse(int index) const;

    // An address cell left pointing at a byte whose variable no longer holds it.
    struct LostAddress {
        int row;
        int byte;  // from 1
        int position;
        QString variables;  // the names of what the byte held
    };
    // Moves every address cell of the rows in use of table `index` (those their byte count
    // uses) whose position `moves` moves, and names those pointing at a byte it lost. Returns
    // the rows changed and the addresses lost.
    struct FollowedMoves {
        int rows = 0;
        std::vector<LostAddress> lost;
    };
    FollowedMoves followMoves(int index, const ByteMoves& moves);

    // The positions of a saved EtherCAT variable, one per byte (a Bool: the byte it lies in).
    struct VariablePositions {
        QString name;
        std::vector<int> positions;
    };

    // The data byte (from 1) whose address cell is column `column` of table `index`; 1 for a
    // column that holds no address.
    int addressByte(int index, int column) const;

    // Fills the address cells of row `row` of table `index` from data byte `firstByte` on with
    // the positions of `variables` in turn, and the byte count when it is empty (then the bytes
    // up to the last one filled), as one undo step. Refuses, naming the variables and the
    // numbers and changing nothing, when they run past the row's byte count or past what a row
    // of the table can carry.
    Status takePositions(int index, int row, int firstByte,
                         const std::vector<VariablePositions>& variables);

    // The EtherCAT variables imports made, which OK writes with the editor's file.
    PendingVariables& pendingVariables() { return pending_; }
    const PendingVariables& pendingVariables() const { return pending_; }
    // Keeps the device the import made in step `step` talks to, for OK to record in the
    // network file unless the step is undone.
    void keepImportedDevice(int step, KeptDevice device);
    // The other project files OK writes with the editor's own, by name: the variable file with
    // the variables of the imports not undone, the network file with their devices; the reason
    // when the network file cannot be read.
    Result<NamedFiles> importedFiles();

  protected:
    QString filePath(const ProjectFiles& files) const override;
    void afterLoad(const ProjectFiles& files, std::vector<Message>& failures) override;
    // Writes the file, and with it in one change the variables imports made.
    bool save(Messenger& messenger) override;
    // Checks across rows, run once every row has passed its own checks.
    virtual std::optional<TableFailure> tablesFailure() const { return std::nullopt; }
    int errorRow() const { return errorRow_; }

  private:
    // The failing checks of a row in their order, the first only unless `all`; the addresses
    // are not checked after a byte count that fails.
    std::vector<TableFailure> rowFailures(int index, int row, bool all) const;
    // Calls `visit(row, column, position)` for every address cell a row in use of table `index`
    // uses that holds a position of the array.
    template <typename Visit>
    void forEachAddress(int index, Visit visit) const;

    QString ProjectFiles::*path_;
    int errorRow_;
    std::array<std::vector<CellCheck>, 2> checks_;
    int objectIndexColumn_;
    PendingVariables pending_;
    std::vector<std::pair<int, KeptDevice>> pendingDevices_;  // by the step that imported them
};

}  // namespace tessellor

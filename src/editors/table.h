#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tessellor {

// A data cell of one of an editor's tables, rows and columns counted from 1.
struct TableCell {
    int table = 0;
    int row = 1;
    int column = 1;
    bool operator==(const TableCell&) const = default;
};

// What a data column is and how the grid shows it.
enum ColumnFlag : unsigned {
    kTextColumn = 0,
    // A check box. In a plain table its state is the cell text: "Y" checked, "N" or empty not.
    // In a check-box table the state is kept apart from the text.
    kCheckBoxColumn = 1u << 0,
    // Filled by the editor from the other cells; never edited and not data of its own.
    kComputedColumn = 1u << 1,
    // Derived anew whenever the editor opens, so not read from the file.
    kNotLoaded = 1u << 2,
    // Edited by choosing one of `choices`, no free typing.
    kDropDownColumn = 1u << 3,
    kCentred = 1u << 4,
};

struct ColumnSpec {
    const char* attribute;  // attribute of the file's `row` element
    int header;             // UI text index of the caption
    int hint = -1;          // UI text index of the header hint; -1: none
    unsigned flags = kTextColumn;
    int width = 100;
    unsigned colour = 0xFFFFFF;  // background, 0xRRGGBB
    QStringList choices = {};    // for kDropDownColumn
};

struct TableLayout {
    enum class Kind { Plain, CheckBox };
    Kind kind = Kind::Plain;
    int capacity = 0;          // data rows, numbered from 1 below the header row
    const char* section = "";  // element path below the file's root, e.g. "Outer/Inner"
    int tabText = -1;          // UI text index of the tab caption
    int numberHeader = -1;     // UI text index of the caption of column 0
    int numberWidth = 40;
    int keyColumn = 1;                // the rows in use end before the first row whose key is empty
    bool freshRowChecked = false;     // an emptied row of a check-box table has column 1 checked
    std::vector<ColumnSpec> columns;  // data columns 1..n
};

// One grid of an editor: a fixed number of rows of text cells below a header row. Column 0
// holds the row numbers and is not stored; rows and columns count from 1 as the user sees them.
class Table {
  public:
    explicit Table(TableLayout layout);

    const TableLayout& layout() const { return layout_; }
    int rowCount() const { return layout_.capacity; }
    int columnCount() const { return static_cast<int>(layout_.columns.size()); }
    const ColumnSpec& column(int column) const;
    // True when the column has any of `flags`.
    bool hasFlag(int column, unsigned flags) const {
        return (this->column(column).flags & flags) != 0;
    }

    const QString& text(int row, int column) const;
    // Stores `text` without the characters that a project file cannot hold, so that whatever
    // a cell holds is saved and read back as it is.
    void setText(int row, int column, const QString& text);
    // A check-box cell holds "Y" when ticked and "N" when not.
    static inline const QString kChecked = QStringLiteral("Y");
    static inline const QString kUnchecked = QStringLiteral("N");
    bool isChecked(int row, int column) const;
    void setChecked(int row, int column, bool checked);
    // Per-cell mark of a check-box table; computed columns are always read-only.
    bool isReadOnly(int row, int column) const;
    void setReadOnly(int row, int column, bool readOnly);

    // Empties every row.
    void clear();
    // Empty texts; in a check-box table cleared boxes (column 1 checked when the layout says so)
    // and every cell editable.
    void clearRow(int row);
    // Rows row..capacity-1 move down one row (the last row's content is lost); row is emptied.
    void insertRow(int row);
    // Rows row+1..capacity move up one row; the last row is emptied.
    void deleteRow(int row);
    void swapRows(int first, int second);

    bool isKeyEmpty(int row) const;
    // The rows from 1 down to, not including, the first row with an empty key.
    int rowsInUse() const;
    // What Paste asks about: a plain table's row has a non-blank cell outside its check-box
    // columns; a check-box table's row has a non-empty text in a cell without a check box.
    bool isUsed(int row) const;
    // What would be lost: a non-blank cell the user typed or chose (check boxes and computed
    // columns aside).
    bool holdsData(int row) const;
    // The first row that holds data but lies outside the rows in use, or 0.
    int firstRowLeftOut() const;
    // Same texts, check boxes and read-only marks in every cell.
    bool sameCells(const Table& other) const { return cells_ == other.cells_; }

    // The row of the file that row `row` was loaded from, which goes with it when rows are
    // inserted, deleted or moved; 0 for a row the user made or filled anew.
    int loadedRow(int row) const { return cell(row, 1).loadedRow; }
    void setLoadedRow(int row, int fileRow);

    bool copyFlag = false;

    // Everything a cell holds, taken and put back whole by undo and redo.
    struct Cell {
        QString text;
        bool checked = false;
        bool readOnly = false;
        int loadedRow = 0;  // see loadedRow()
        bool operator==(const Cell&) const = default;
    };
    const Cell& cellAt(int row, int column) const { return cell(row, column); }
    void setCell(int row, int column, const Cell& content) { cell(row, column) = content; }

  private:
    Cell& cell(int row, int column);
    const Cell& cell(int row, int column) const;
    bool keepsCheckApart() const { return layout_.kind == TableLayout::Kind::CheckBox; }

    TableLayout layout_;
    std::vector<Cell> cells_;
};

}  // namespace tessellor

#pragma once

#include <QString>
#include <optional>

#include "app/program_settings.h"
#include "editors/table.h"

namespace tessellor {

// A cell of a grid as the user sees it: row 0 is the header, column 0 the row numbers.
struct GridCell {
    int row = 0;
    int column = 0;
    bool operator==(const GridCell&) const = default;
};

// The Enter key. Nothing when the jump option is off: the grid handles Enter itself. Otherwise
// the grid consumes the key and the current cell goes to the cell returned: the next data cell
// of the row, column 1 of the next row after the last column, row 1 after the last row. A cell
// outside the data (header, row numbers) stays where it is.
std::optional<GridCell> enterKeyTarget(const ProgramSettings& settings, const Table& table,
                                       GridCell current);

// A double click on a header cell fits its column to its content while the option is set.
inline bool fitsColumnOnDoubleClick(const ProgramSettings& settings, int row) {
    return row == 0 && settings.doubleClickAutoSize;
}

// The hint of the header cell of `column`; empty for column 0 and columns without one.
QString headerHint(const Table& table, int column);

}  // namespace tessellor

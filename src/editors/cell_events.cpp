/*
 * Decides where Enter moves the current cell and which hint a header cell shows, both bounded by
 * the table's row and column counts.
 */
#include "editors/cell_events.h"

#include "text/text_table.h"

namespace tessellor {

std::optional<GridCell> enterKeyTarget(const ProgramSettings& settings, const Table& table,
                                       GridCell current) {
    if (!settings.enableJumpFieldTables)
        return std::nullopt;
    if (current.row < 1 || current.column < 1)
        return current;
    if (current.column < table.columnCount())
        return GridCell{current.row, current.column + 1};
    // Past the last column Enter wraps around: in a table of 3 rows and 4 columns, (2, 4) goes to
    // (3, 1) and (3, 4) goes to (1, 1).
    return GridCell{current.row < table.rowCount() ? current.row + 1 : 1, 1};
}

QString headerHint(const Table& table, int column) {
    if (column < 1 || column > table.columnCount() || table.column(column).hint < 0)
        return {};
    return uiTexts().text(table.column(column).hint);
}

}  // namespace tessellor

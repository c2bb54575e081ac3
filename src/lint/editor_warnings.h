#pragma once

#include <vector>

#include "editors/table_editor.h"
#include "lint/finding.h"
#include "text/message.h"

namespace tessellor::lint {

// A warning of the project check about a cell of an editor's tables.
struct CellWarning {
    TableCell cell;  // the column is the first data column when the warning names none
    Message message;
};

// What the project check would warn about the editor's rows once OK saves them as they stand:
// the warnings about its file, each at its cell.
std::vector<CellWarning> editorWarnings(const TableEditor& editor);

// The variables and SDO objects that saving the editor's tables would leave fed by more than
// one row, though the saved project feeds them from one: the warnings of that kind its OK would
// add.
std::vector<Message> newMixedSources(const TableEditor& editor);

}  // namespace tessellor::lint

/*
 * Places project-check findings on an editor's tables before OK saves them. editorWarnings takes
 * the row warnings computed from the editor's current bytes and puts each at its cell through
 * cellOf. newMixedSources runs mapFindings on the saved project and again while RowFileStandIn
 * holds the editor's bytes, and keeps the mixed-source messages only the second run gives.
 */
#include "lint/editor_warnings.h"

#include <QFileInfo>
#include <algorithm>

#include "lint/map_rules.h"
#include "lint/project_check.h"
#include "lint/rules.h"
#include "project/row_file.h"

namespace tessellor::lint {
namespace {

// The cell of `editor` that `finding` names, if it is about the editor's file.
std::optional<TableCell> cellOf(const TableEditor& editor, const Finding& finding) {
    const project::FileLayout& file = editor.fileLayout();
    // Findings about another file, or with row 0 such as warnings about a file as a whole, have no
    // cell.
    if (finding.file != QLatin1String(file.fileName) || finding.row < 1)
        return std::nullopt;
    for (int index = 0; index < editor.tableCount(); ++index) {
        if (finding.section != QLatin1String(file.sections[static_cast<size_t>(index)].name()))
            continue;
        const Table& table = editor.table(index);
        if (finding.row > table.rowCount())
            return std::nullopt;
        for (int column = 1; column <= table.columnCount(); ++column) {
            if (finding.column == QLatin1String(table.column(column).attribute))
                return TableCell{index, finding.row, column};
        }
        // The section matched but no column did, so column 1 is used.
        return TableCell{index, finding.row, 1};
    }
    return std::nullopt;
}

}  // namespace

std::vector<CellWarning> editorWarnings(const TableEditor& editor) {
    std::vector<CellWarning> warnings;
    for (const Finding& finding :
         rowWarningsAsSaved(editor.files(), editor.path(), editor.fileBytes())) {
        if (const std::optional<TableCell> cell = cellOf(editor, finding))
            warnings.push_back({*cell, finding.message});
    }
    return warnings;
}

std::vector<Message> newMixedSources(const TableEditor& editor) {
    const auto mixed = [](const Findings& findings) {
        std::vector<Message> found;
        for (const Finding& finding : findings) {
            if (qstrcmp(finding.rule, rules::kMapMixedSources) == 0)
                found.push_back(finding.message);
        }
        return found;
    };
    const std::vector<Message> before = mixed(mapFindings(editor.files()));
    std::vector<Message> after;
    {
        // The braces confine `saved` to the second mapFindings call.
        const RowFileStandIn saved(editor.path(), editor.fileBytes());
        after = mixed(mapFindings(editor.files()));
    }
    // A message equal to one found in the saved project is not new and is dropped.
    std::erase_if(after, [&](const Message& message) {
        return std::find(before.begin(), before.end(), message) != before.end();
    });
    return after;
}

}  // namespace tessellor::lint

/*
 * Reads the group file for the variable editor and defines the group editor. The editor has two
 * tables, one per direction, each built from that direction's entry in kGroupTexts and its section
 * of the group file layout. validate checks the counts of each table's rows in use.
 */
#include "editors/ethercat_group_editor.h"

#include "base/integer_text.h"
#include "editors/editor_texts.h"
#include "project/project_layouts.h"
#include "project/row_file.h"

namespace tessellor {
namespace {

// The UI text numbers of one direction's table: the tab caption, the header captions, and the
// refusals for a bad count and for an overlong total.
struct GroupTexts {
    int tab, number, name, count, mnemonic, countRange, total;
};
// Indexed by direction in the same order as the file's sections, Slave To Master first. groupTable
// reads both with one index, so the two orders must agree.
constexpr GroupTexts kGroupTexts[] = {
    {texts::kGroupsSlaveToMaster, texts::kGroupsStmNumber, texts::kGroupsStmName,
     texts::kGroupsStmCount, texts::kGroupsStmMnemonic, texts::kGroupsStmCountRange,
     texts::kGroupsStmTotal},
    {texts::kGroupsMasterToSlave, texts::kGroupsMtsNumber, texts::kGroupsMtsName,
     texts::kGroupsMtsCount, texts::kGroupsMtsMnemonic, texts::kGroupsMtsCountRange,
     texts::kGroupsMtsTotal},
};

TableLayout groupTable(int direction) {
    const GroupTexts& texts = kGroupTexts[direction];
    const project::SectionLayout& section = project::kEtherCatSlaveGroupFile.sections[direction];
    // Table columns count from 1 and the section's attributes from 0, so column kGroupName reads
    // attribute 0.
    const auto attribute = [&section](int column) { return section.attributes[column - 1]; };
    TableLayout layout;
    layout.capacity = section.capacity;
    layout.section = section.path;
    layout.tabText = texts.tab;
    layout.numberHeader = texts.number;
    layout.columns = {
        {.attribute = attribute(EtherCatGroupEditor::kGroupName),
         .header = texts.name,
         .width = 300,
         .colour = 0xE0FAFE},
        {.attribute = attribute(EtherCatGroupEditor::kNumVariables),
         .header = texts.count,
         .width = 100,
         .colour = 0xA8FFA8},
        {.attribute = attribute(EtherCatGroupEditor::kMnemonic),
         .header = texts.mnemonic,
         .width = 300,
         .colour = 0xFFFFFF},
    };
    return layout;
}

}  // namespace

Result<GroupLists> readGroupLists(const QString& path) {
    GroupLists lists;
    const Result<std::optional<RowFile>> file =
        RowFile::loadIfPresent(path, project::kEtherCatSlaveGroupFile);
    if (!file)
        return file.error();
    // An absent file is not a failure: both lists stay empty.
    if (!*file)
        return lists;
    for (size_t direction = 0; direction < lists.size(); ++direction) {
        // Every row of a section is read, and a count that is not a number becomes 0 here,
        // although validate refuses such a count in the editor.
        for (const RowCursor& row : (*file)->section(direction))
            lists[direction].push_back(
                {row.value(project::attribute::kGroupName),
                 readInt32Or(row.value(project::attribute::kNumVariables), 0)});
    }
    return lists;
}

EtherCatGroupEditor::EtherCatGroupEditor()
    : TableEditor({.file = &project::kEtherCatSlaveGroupFile,
                   .deleteQuestion = texts::kGroupsDeleteQuestion,
                   .tables = {groupTable(0), groupTable(1)}}) {}

QString EtherCatGroupEditor::filePath(const ProjectFiles& files) const {
    return files.etherCatSlaveGroup;
}

std::optional<TableFailure> EtherCatGroupEditor::validate() const {
    for (int direction = 0; direction < tableCount(); ++direction) {
        const Table& groups = table(direction);
        qint64 total = 0;
        int rowOverTotal = 0;  // where the running total first exceeds the limit
        const int rows = groups.rowsInUse();
        for (int row = 1; row <= rows; ++row) {
            const qint32 count = readInt32Or(groups.text(row, kNumVariables), -1);
            // A count that is empty or not a number reads as -1 and fails here, as does 0. The
            // first such row ends validation, pointing at that row's count cell.
            if (count < 1 || count > kMaxVariables) {
                return TableFailure{
                    rowError(texts::kGroupsErrorRow, row, kGroupTexts[direction].countRange),
                    {direction, row, kNumVariables}};
            }
            total += count;
            // Only the first row past the limit is kept. With a limit of 10, counts of 4, 4, 4, 4
            // put the failure on row 3. A bad count on a later row still takes precedence, because
            // the total is reported only after the whole table has been read.
            if (total > kMaxVariables && rowOverTotal == 0)
                rowOverTotal = row;
        }
        if (rowOverTotal > 0) {
            return TableFailure{Message(kGroupTexts[direction].total),
                                {direction, rowOverTotal, kNumVariables}};
        }
    }
    return std::nullopt;
}

}  // namespace tessellor

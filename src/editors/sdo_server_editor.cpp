#include "editors/sdo_server_editor.h"

#include <QHash>

#include "base/canopen_limits.h"
#include "base/integer_text.h"
#include "editors/editor_texts.h"

namespace tessellor {
namespace {

const CanOpenFile kFile = {&ProjectFiles::sdoServerCanOpen, project::kSdoServerCanOpenFile};

constexpr int kErrorRow = 2850;
constexpr int kDeleteQuestion = 2865;
constexpr int kAddressCount = 4;
constexpr qint32 kMinIndex = 0x2000;
constexpr qint32 kMaxIndex = 0x5FFF;

namespace colours = canopen_colours;

// Both tables have the same columns and checks; their texts lie at the same distances.
CanOpenTable objectTable(int tab, int firstHeader, int firstHint, int firstText) {
    using S = SdoServerEditor;
    CanOpenTable table{tab,
                       firstHeader,
                       {{firstHeader + 1, firstHint, kTextColumn, 65, colours::kObject},
                        {firstHeader + 2, firstHint + 1, kTextColumn, 61, colours::kObject},
                        {firstHeader + 3, firstHint + 2, kTextColumn, 55, colours::kObject}},
                       {CellCheck::range(S::kIndex, kMinIndex, kMaxIndex, firstText),
                        CellCheck::range(S::kSubIndex, 0, canopen::kMaxSubIndex, firstText + 1),
                        CellCheck::byteCount(S::kNByte, firstText + 2),
                        CellCheck::addresses(S::kAddressB1, S::kNByte, firstText + 3)}};
    appendColumnRun(table.columns, kAddressCount,
                    {firstHeader + 4, firstHint + 3, kTextColumn, 80, colours::kAddress});
    table.columns.push_back({firstHeader + 8, firstHint + 7, kTextColumn, 170, colours::kText});
    return table;
}

// The object a checked row describes: Index and SubIndex in one number.
qint32 objectOf(const Table& objects, int row) {
    using S = SdoServerEditor;
    return readInt32Or(objects.text(row, S::kIndex), 0) << 8 |
           readInt32Or(objects.text(row, S::kSubIndex), 0);
}

// The first row of each object of a table.
QHash<qint32, int> firstRows(const Table& objects) {
    QHash<qint32, int> rows;
    const int inUse = objects.rowsInUse();
    for (int row = inUse; row >= 1; --row)
        rows.insert(objectOf(objects, row), row);
    return rows;
}

}  // namespace

std::optional<TableFailure> SdoServerEditor::tablesFailure() const {
    const int twiceTexts[] = {texts::kSdoReadObjectTwice, texts::kSdoWriteObjectTwice};
    const QHash<qint32, int> readRows = firstRows(table(kRead));
    for (const int index : {kRead, kWrite}) {
        const Table& objects = table(index);
        const QHash<qint32, int> first = index == kRead ? readRows : firstRows(objects);
        for (int row = 1; row <= objects.rowsInUse(); ++row) {
            const int earlier = first.value(objectOf(objects, row));
            if (earlier != row) {
                return TableFailure{
                    Message(errorRow()).value(row).text(twiceTexts[index]).value(earlier),
                    {index, row, kSubIndex}};
            }
            const int readRow = readRows.value(objectOf(objects, row));
            if (index == kWrite && readRow > 0 &&
                readInt32Or(objects.text(row, kNByte), 0) !=
                    readInt32Or(table(kRead).text(readRow, kNByte), 0)) {
                return TableFailure{Message(errorRow())
                                        .value(row)
                                        .text(texts::kSdoByteCountDiffers1)
                                        .value(readRow)
                                        .text(texts::kSdoByteCountDiffers2),
                                    {index, row, kNByte}};
            }
        }
    }
    return std::nullopt;
}

SdoServerEditor::SdoServerEditor()
    : CanOpenEditor(
          {.file = kFile,
           .errorRow = kErrorRow,
           .deleteQuestion = kDeleteQuestion,
           .tables = {objectTable(2814, 2816, 2834, 2851), objectTable(2815, 2825, 2842, 2858)},
           .objectIndexColumn = kIndex}) {}

}  // namespace tessellor

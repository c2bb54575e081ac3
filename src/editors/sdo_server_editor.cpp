#include "editors/sdo_server_editor.h"

#include <QHash>

#include "base/canopen_limits.h"
#include "base/integer_text.h"
#include "editors/editor_texts.h"

namespace tessellor {
namespace {

const CanOpenFile kFile = {&ProjectFiles::sdoServerCanOpen, project::kSdoServerCanOpenFile};

constexpr int kAddressCount = 4;
constexpr qint32 kMinIndex = 0x2000;
constexpr qint32 kMaxIndex = 0x5FFF;

namespace colours = canopen_colours;

// Both tables have the same columns and checks.
CanOpenTable objectTable(int tab, int number, TextRun headers, TextRun hints, TextRun checks) {
    using S = SdoServerEditor;
    CanOpenTable table{tab,
                       number,
                       {{headers[0], hints[0], kTextColumn, 65, colours::kObject},
                        {headers[1], hints[1], kTextColumn, 61, colours::kObject},
                        {headers[2], hints[2], kTextColumn, 55, colours::kObject}},
                       {CellCheck::range(S::kIndex, kMinIndex, kMaxIndex, checks[0]),
                        CellCheck::range(S::kSubIndex, 0, canopen::kMaxSubIndex, checks[1]),
                        CellCheck::byteCount(S::kNByte, checks[2]),
                        CellCheck::addresses(S::kAddressB1, S::kNByte, checks[3])}};
    appendColumnRun(table.columns, kAddressCount,
                    {headers[3], hints[3], kTextColumn, 80, colours::kAddress});
    table.columns.push_back({headers[7], hints[7], kTextColumn, 170, colours::kText});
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
    : CanOpenEditor({.file = kFile,
                     .errorRow = texts::kSdoServerErrorRow,
                     .deleteQuestion = texts::kSdoServerDeleteQuestion,
                     .tables = {objectTable(texts::kSdoServerRead, texts::kSdoInReadNumber,
                                            texts::kSdoInReadHeaders, texts::kSdoInReadHints,
                                            texts::kSdoInReadChecks),
                                objectTable(texts::kSdoServerWrite, texts::kSdoInWriteNumber,
                                            texts::kSdoInWriteHeaders, texts::kSdoInWriteHints,
                                            texts::kSdoInWriteChecks)},
                     .objectIndexColumn = kIndex}) {}

}  // namespace tessellor

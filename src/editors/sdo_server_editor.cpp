/*
 * Describes the server editor's two grids, SDO in Read and SDO in Write, which share one layout
 * and differ only in their texts, and adds a check that spans both grids. objectTable builds
 * either grid from an ObjectTexts. tablesFailure keys each row by its Index and SubIndex through
 * objectOf, and uses firstRows to find where each key first appears. It reports the first row that
 * repeats an object within its grid, or a write-grid row whose N Byte differs from the read grid's
 * row for the same object.
 */
#include "editors/sdo_server_editor.h"

#include <QHash>

#include "base/canopen_limits.h"
#include "base/integer_text.h"
#include "editors/editor_texts.h"
#include "project/device_limits.h"

namespace tessellor {
namespace {

const CanOpenFile kServerFile = {&ProjectFiles::sdoServerCanOpen, project::kSdoServerCanOpenFile};

constexpr int kObjectAddresses = 4;
constexpr qint32 kLowestObjectIndex = device::kMinServerIndex;
constexpr qint32 kHighestObjectIndex = device::kMaxServerIndex;

namespace colours = canopen_colours;

// One table's texts: tab, number column, the other columns' texts and the refusals, one for
// each column, and the address cells' refusals.
struct ObjectTexts {
    int tab, number;
    ColumnTexts columns;
    TextRun checks, addressChecks;
};

// Both tables have the same columns and checks.
CanOpenTable objectTable(const ObjectTexts& texts) {
    using S = SdoServerEditor;
    const ColumnTexts& columns = texts.columns;
    const TextRun checks = texts.checks;
    CanOpenTable table{
        texts.tab,
        texts.number,
        {columns.look(S::kIndex, kTextColumn, 65, colours::kObject),
         columns.look(S::kSubIndex, kTextColumn, 61, colours::kObject),
         columns.look(S::kNByte, kTextColumn, 55, colours::kObject)},
        {CellCheck::range(S::kIndex, kLowestObjectIndex, kHighestObjectIndex,
                          checks.ofColumn(S::kIndex)),
         CellCheck::range(S::kSubIndex, 0, canopen::kMaxSubIndex, checks.ofColumn(S::kSubIndex)),
         CellCheck::byteCount(S::kNByte, checks.ofColumn(S::kNByte)),
         CellCheck::addresses(S::kAddressB1, S::kNByte, texts.addressChecks)}};
    // The four address columns become columns 4 to 7, starting at kAddressB1, so the mnemonic
    // pushed next is column 8 (kMnemonic). A run of another length would no longer match that
    // constant.
    appendColumnRun(table.columns, kObjectAddresses,
                    columns.look(S::kAddressB1, kTextColumn, 80, colours::kAddress));
    table.columns.push_back(columns.look(S::kMnemonic, kTextColumn, 170, colours::kText));
    return table;
}

// The object a checked row describes: Index and SubIndex in one number.
qint32 objectOf(const Table& objects, int row) {
    using S = SdoServerEditor;
    // Index moves up one byte and SubIndex fills the low byte, so Index 0x2000 with SubIndex 3
    // gives 0x200003. Text that does not read as a number falls back to 0.
    return readInt32Or(objects.text(row, S::kIndex), 0) << 8 |
           readInt32Or(objects.text(row, S::kSubIndex), 0);
}

// The first row of each object of a table.
QHash<qint32, int> firstRows(const Table& objects) {
    QHash<qint32, int> rows;
    const int inUse = objects.rowsInUse();
    // Walking from the last row up lets an earlier row overwrite a later one with the same key, so
    // each key ends on its first row. For example, an object on rows 2 and 5 maps to 2.
    for (int row = inUse; row >= 1; --row)
        rows.insert(objectOf(objects, row), row);
    return rows;
}

}  // namespace

std::optional<TableFailure> SdoServerEditor::tablesFailure() const {
    const int twiceTexts[] = {texts::kSdoReadObjectTwice, texts::kSdoWriteObjectTwice};
    // The read grid's map serves both its own duplicate check and the write grid's N Byte
    // comparison, so it is built only once.
    const QHash<qint32, int> readRows = firstRows(table(kRead));
    for (const int index : {kRead, kWrite}) {
        const Table& objects = table(index);
        const QHash<qint32, int> first = index == kRead ? readRows : firstRows(objects);
        for (int row = 1; row <= objects.rowsInUse(); ++row) {
            const int earlier = first.value(objectOf(objects, row));
            // A row that is not the first row of its object repeats an earlier row. The failure
            // names both rows and points at the SubIndex column.
            if (earlier != row) {
                return TableFailure{
                    Message(errorRow()).value(row).text(twiceTexts[index]).value(earlier),
                    {index, row, kSubIndex}};
            }
            // QHash::value gives 0 for a missing key and rows count from 1, so readRow is 0 only
            // when the read grid lacks the object. Otherwise it is the object's first row there.
            // The comparison runs for write-grid rows only.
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
          {.file = kServerFile,
           .errorRow = texts::kSdoServerErrorRow,
           .deleteQuestion = texts::kSdoServerDeleteQuestion,
           .tables = {objectTable({.tab = texts::kSdoServerRead,
                                   .number = texts::kSdoInReadNumber,
                                   .columns = {texts::kSdoInReadHeaders, texts::kSdoInReadHints},
                                   .checks = texts::kSdoInReadChecks,
                                   .addressChecks = texts::kSdoInReadAddressChecks}),
                      objectTable({.tab = texts::kSdoServerWrite,
                                   .number = texts::kSdoInWriteNumber,
                                   .columns = {texts::kSdoInWriteHeaders, texts::kSdoInWriteHints},
                                   .checks = texts::kSdoInWriteChecks,
                                   .addressChecks = texts::kSdoInWriteAddressChecks})},
           .objectIndexColumn = kIndex}) {}

}  // namespace tessellor

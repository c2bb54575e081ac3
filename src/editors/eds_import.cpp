#include "editors/eds_import.h"

#include "app/xml_text.h"
#include "base/canopen_limits.h"
#include "base/hex_text.h"
#include "base/text_trim.h"
#include "editors/eds_import_texts.h"

namespace tessellor {
namespace {

constexpr quint16 kFirstRequestIndex = 0x1000;
const QString kNotOnChange = QStringLiteral("N");

// A row to be appended and the number of array positions it takes.
struct PlannedRow {
    QStringList cells;
    int bytes = 0;
};

// The name as a cell can keep it: characters a project file cannot hold left out, cut short.
QString mnemonic(const QString& name) {
    return leftWhole(xml::storableText(name), kImportedNameLength);
}

// The first of `count` neighbouring positions that `taken` leaves free.
std::optional<int> firstFreeRun(const device::ArrayPositions& taken, int count) {
    int run = 0;
    for (int position = 0; position < CanOpenEditor::kArraySize; ++position) {
        run = taken.test(static_cast<size_t>(position)) ? 0 : run + 1;
        if (run == count)
            return position - count + 1;
    }
    return std::nullopt;
}

// Gives each row of `table` its array positions, from the column `firstAddress` on: the first
// run of positions that neither the table's rows nor `elsewhere` use, nor a row placed before.
// Refuses when no such run is left.
Status placeRows(const CanOpenEditor& editor, int table, int firstAddress,
                 const device::ArrayPositions& elsewhere, std::vector<PlannedRow> rows,
                 std::vector<RowBlock>& blocks) {
    if (rows.empty())
        return {};
    device::ArrayPositions taken = editor.positionsInUse(table) | elsewhere;
    RowBlock block{table, {}};
    for (PlannedRow& row : rows) {
        const std::optional<int> first = firstFreeRun(taken, row.bytes);
        if (!first) {
            return Message(texts::kImportPastArray1)
                .text(editor.table(table).layout().tabText)
                .text(texts::kImportPastArray2)
                .value(CanOpenEditor::kArraySize - 1);
        }
        for (int k = 0; k < row.bytes; ++k) {
            row.cells[firstAddress - 1 + k] = QString::number(*first + k);
            taken.set(static_cast<size_t>(*first + k));
        }
        block.rows.append(row.cells);
    }
    blocks.push_back(std::move(block));
    return {};
}

Status append(TableEditor& editor, const std::vector<RowBlock>& blocks) {
    if (Status fits = editor.canAppendRows(blocks); !fits)
        return fits;
    editor.appendRows(blocks);
    return {};
}

PlannedRow sdoRow(const SdoClientEditor& editor, const SdoImport& import,
                  const SdoImport::Item& item) {
    using C = SdoClientEditor;
    const eds::EdsVariable& variable = item.variable;
    PlannedRow row{QStringList(editor.table(item.table).columnCount()), variable.sizeInBytes()};
    row.cells[C::kDeviceId - 1] = QString::number(import.nodeId);
    row.cells[C::kIndex - 1] = hexText(variable.index, 4, u"0x");
    row.cells[C::kSubIndex - 1] = hexText(variable.subIndex, 2, u"0x");
    row.cells[C::kNByte - 1] = QString::number(row.bytes);
    row.cells[C::kPollTime - 1] = QString::number(import.pollTime);
    if (item.table == C::kRead)
        row.cells[C::kReadTimeOut - 1] = QString::number(import.timeOut);
    else
        row.cells[C::kWriteOnChange - 1] = kNotOnChange;
    row.cells[C::kMnemonic - 1] = mnemonic(variable.name);
    return row;
}

PlannedRow pdoRow(const PdoEditor& editor, const PdoImport& import, const eds::EdsPdo& pdo) {
    using P = PdoEditor;
    const int table = pdoTable(pdo);
    PlannedRow row{QStringList(editor.table(table).columnCount()), pdo.bytes()};
    row.cells[P::kCobId - 1] = hexText(pdo.cobId(), 3, u"0x");
    row.cells[P::kDimension - 1] = QString::number(row.bytes);
    if (table == P::kReceive) {
        row.cells[P::kTimeValue - 1] = QString::number(import.timeOut);
    } else {
        row.cells[P::kTimeValue - 1] = QString::number(import.sendTime);
        row.cells[P::kOnChange - 1] = kNotOnChange;
    }
    row.cells[P::mnemonicColumn(table) - 1] = mnemonic(pdo.mappedNames());
    return row;
}

}  // namespace

int proposedNodeId(std::optional<int> own, const std::set<int>& taken) {
    for (int node = canopen::kMinNodeId; node <= canopen::kMaxNodeId; ++node) {
        if (node != own && !taken.contains(node))
            return node;
    }
    return canopen::kMinNodeId;
}

int sdoRefusal(const eds::EdsVariable& variable) {
    if (variable.index < kFirstRequestIndex)
        return texts::kSdoIndexRefused;
    const int bytes = variable.sizeInBytes();
    if (bytes != 1 && bytes != 2 && bytes != 4)
        return texts::kSdoSizeRefused;
    if (!variable.access)
        return texts::kSdoAccessUnknown;
    return -1;
}

int sdoTable(eds::Access access, int readWriteTable) {
    const bool readable = eds::isReadable(access);
    const bool writable = eds::isWritable(access);
    if (readable && writable)
        return readWriteTable;
    return readable ? SdoClientEditor::kRead : SdoClientEditor::kWrite;
}

Status importSdoRequests(SdoClientEditor& editor, const SdoImport& import) {
    std::vector<RowBlock> blocks;
    for (const int table : {SdoClientEditor::kRead, SdoClientEditor::kWrite}) {
        std::vector<PlannedRow> rows;
        for (const SdoImport::Item& item : import.items) {
            Q_ASSERT(sdoRefusal(item.variable) < 0);
            if (item.table == table)
                rows.push_back(sdoRow(editor, import, item));
        }
        if (Status placed = placeRows(editor, table, SdoClientEditor::addressColumn(table),
                                      import.elsewhere[static_cast<size_t>(table)], rows, blocks);
            !placed)
            return placed;
    }
    return append(editor, blocks);
}

Status importPdos(PdoEditor& editor, const PdoImport& import) {
    std::vector<RowBlock> blocks;
    for (const int table : {PdoEditor::kReceive, PdoEditor::kTransmit}) {
        std::vector<PlannedRow> rows;
        for (const eds::EdsPdo& pdo : import.pdos) {
            Q_ASSERT(pdo.refusal() == eds::EdsPdo::Refusal::None);
            if (pdoTable(pdo) == table)
                rows.push_back(pdoRow(editor, import, pdo));
        }
        if (Status placed = placeRows(editor, table, PdoEditor::kAddressB1,
                                      import.elsewhere[static_cast<size_t>(table)], rows, blocks);
            !placed)
            return placed;
    }
    return append(editor, blocks);
}

}  // namespace tessellor

#include "editors/eds_import.h"

#include <array>

#include "app/xml_text.h"
#include "base/canopen_limits.h"
#include "base/hex_text.h"
#include "base/text_trim.h"
#include "editors/eds_import_texts.h"
#include "editors/pending_variables.h"

namespace tessellor {
namespace {

constexpr quint16 kFirstRequestIndex = 0x1000;
const QString kNotOnChange = QStringLiteral("N");

// A row to be appended, the number of array positions it takes and, where a variable carries
// a byte, the position the variable gives it.
struct PlannedRow {
    QStringList cells;
    int bytes = 0;
    std::vector<std::optional<int>> fixed;  // one per byte, or none: a free run
};

// "prefix: names" as a cell can keep it: characters a project file cannot hold left out, cut
// short after a whole word.
QString mnemonic(const QString& prefix, const QString& names) {
    const QString named = prefix.isEmpty() ? names : prefix + QStringLiteral(": ") + names;
    return leftAtWord(xml::storableText(named), kImportedNameLength);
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

// The highest position `taken` leaves free: where a byte no variable carries goes, away from the
// positions new variables take after the last one.
std::optional<int> lastFree(const device::ArrayPositions& taken) {
    for (int position = CanOpenEditor::kArraySize - 1; position >= 0; --position) {
        if (!taken.test(static_cast<size_t>(position)))
            return position;
    }
    return std::nullopt;
}

Message pastArray(const CanOpenEditor& editor, int table) {
    return Message(texts::kImportPastArray1)
        .text(editor.table(table).layout().tabText)
        .text(texts::kImportPastArray2)
        .value(CanOpenEditor::kArraySize - 1);
}

// Gives each row of `table` its array positions, from the column `firstAddress` on: those its
// variables fix, which no row of the table nor `elsewhere` may use yet; for a row without
// variables the first run of positions that neither those rows, `elsewhere` nor a row placed
// before use; for a byte of a row with variables that none carries the highest such position.
// Refuses when a variable's position is taken or no position is left.
Status placeRows(const CanOpenEditor& editor, int table, int firstAddress,
                 const device::ArrayPositions& elsewhere, std::vector<PlannedRow> rows,
                 std::vector<RowBlock>& blocks) {
    if (rows.empty())
        return {};
    device::ArrayPositions taken = editor.positionsInUse(table) | elsewhere;
    for (const PlannedRow& row : rows) {
        for (const std::optional<int>& fixed : row.fixed) {
            if (fixed && (*fixed >= CanOpenEditor::kArraySize || taken.test(*fixed)))
                return *fixed >= CanOpenEditor::kArraySize ? pastArray(editor, table)
                                                           : Message(texts::kImportVariableAt1)
                                                                 .value(*fixed)
                                                                 .text(texts::kImportVariableAt2);
        }
    }
    for (const PlannedRow& row : rows) {
        for (const std::optional<int>& fixed : row.fixed) {
            if (fixed)
                taken.set(static_cast<size_t>(*fixed));
        }
    }
    RowBlock block{table, {}};
    for (PlannedRow& row : rows) {
        if (row.fixed.empty()) {
            const std::optional<int> first = firstFreeRun(taken, row.bytes);
            if (!first)
                return pastArray(editor, table);
            for (int k = 0; k < row.bytes; ++k)
                row.fixed.push_back(*first + k);
        }
        for (std::optional<int>& position : row.fixed) {
            if (!position)
                position = lastFree(taken);
            if (!position)
                return pastArray(editor, table);
            taken.set(static_cast<size_t>(*position));
        }
        for (int k = 0; k < row.bytes; ++k)
            row.cells[firstAddress - 1 + k] = QString::number(*row.fixed[static_cast<size_t>(k)]);
        block.rows.append(row.cells);
    }
    blocks.push_back(std::move(block));
    return {};
}

// The names are not empty and differ from each other and from those `taken`.
Status namesFree(const std::vector<const NewVariable*>& variables, QSet<QString> taken) {
    for (const NewVariable* variable : variables) {
        const QString name = variable->name.trimmed();
        if (name.isEmpty() || taken.contains(name))
            return Message(texts::kImportVariableName1)
                .value(name)
                .text(texts::kImportVariableName2);
        taken.insert(name);
    }
    return {};
}

Status append(TableEditor& editor, const std::vector<RowBlock>& blocks) {
    if (Status fits = editor.canAppendRows(blocks); !fits)
        return fits;
    editor.appendRows(blocks);
    return {};
}

// The rows an import brings into one table and the variables they carry.
struct TableImport {
    std::vector<PlannedRow> rows;
    std::vector<const NewVariable*> variables;
    std::vector<size_t> rowOf;    // the row that carries each variable
    std::vector<int> firstBytes;  // the byte of that row each variable starts at

    // The row planned last carries `variable` from its byte `firstByte` on.
    void carry(const NewVariable& variable, int firstByte) {
        variables.push_back(&variable);
        rowOf.push_back(rows.size() - 1);
        firstBytes.push_back(firstByte);
    }
};

// The table's rows take their variables' positions: the variables go to the table of the same
// direction (a received frame or read object feeds Slave To Master, what is sent comes from
// Master To Slave).
Status fixVariablePositions(PendingVariables::Draft& draft, int table, TableImport& planned) {
    static_assert(PdoEditor::kReceive == EtherCatVariableEditor::kSlaveToMaster &&
                  SdoClientEditor::kRead == EtherCatVariableEditor::kSlaveToMaster);
    if (planned.variables.empty())
        return {};
    std::vector<NewVariable> variables;
    for (const NewVariable* variable : planned.variables)
        variables.push_back(*variable);
    const Result<std::vector<int>> positions = draft.append(table, variables);
    if (!positions)
        return positions.error();
    for (size_t v = 0; v < variables.size(); ++v) {
        PlannedRow& row = planned.rows[planned.rowOf[v]];
        row.fixed.resize(static_cast<size_t>(row.bytes));
        for (int k = 0; k < variables[v].bytes && planned.firstBytes[v] + k < row.bytes; ++k)
            row.fixed[static_cast<size_t>(planned.firstBytes[v] + k)] = (*positions)[v] + k;
    }
    return {};
}

// Appends the rows of both tables in one step, their bytes at their variables' positions or
// at free ones; the variables are kept for OK to write. Nothing changes on a refusal.
Status importRows(CanOpenEditor& editor, std::array<TableImport, 2>& tables,
                  const device::PositionsInUse& elsewhere, const std::array<int, 2>& firstAddress,
                  const std::optional<KeptDevice>& device) {
    std::optional<PendingVariables::Draft> draft;
    if (!tables[0].variables.empty() || !tables[1].variables.empty()) {
        editor.pendingVariables().prune([&](int step) { return editor.isStepDone(step); });
        Result<PendingVariables::Draft> opened = editor.pendingVariables().draft(editor.files());
        if (!opened)
            return opened.error();
        draft.emplace(std::move(*opened));
        std::vector<const NewVariable*> all = tables[0].variables;
        all.insert(all.end(), tables[1].variables.begin(), tables[1].variables.end());
        if (Status free = namesFree(all, draft->names()); !free)
            return free;
    }
    std::vector<RowBlock> blocks;
    for (const int table : {0, 1}) {
        TableImport& planned = tables[static_cast<size_t>(table)];
        if (draft) {
            if (Status fixed = fixVariablePositions(*draft, table, planned); !fixed)
                return fixed;
        }
        if (Status placed = placeRows(editor, table, firstAddress[static_cast<size_t>(table)],
                                      elsewhere[static_cast<size_t>(table)], planned.rows, blocks);
            !placed)
            return placed;
    }
    if (Status appended = append(editor, blocks); !appended)
        return appended;
    if (draft)
        editor.pendingVariables().keep(std::move(*draft), editor.lastStep());
    if (device)
        editor.keepImportedDevice(editor.lastStep(), *device);
    return {};
}

PlannedRow sdoRow(const SdoClientEditor& editor, const SdoImport& import,
                  const SdoImport::Item& item) {
    using C = SdoClientEditor;
    const eds::EdsVariable& variable = item.variable;
    PlannedRow row{QStringList(editor.table(item.table).columnCount()), variable.sizeInBytes(), {}};
    row.cells[C::kDeviceId - 1] = QString::number(import.nodeId);
    row.cells[C::kIndex - 1] = hexText(variable.index, 4, u"0x");
    row.cells[C::kSubIndex - 1] = hexText(variable.subIndex, 2, u"0x");
    row.cells[C::kNByte - 1] = QString::number(row.bytes);
    row.cells[C::kPollTime - 1] = QString::number(import.pollTime);
    if (item.table == C::kRead)
        row.cells[C::kReadTimeOut - 1] = QString::number(import.timeOut);
    else
        row.cells[C::kWriteOnChange - 1] = kNotOnChange;
    row.cells[C::kMnemonic - 1] = mnemonic(import.prefix, variable.name);
    return row;
}

PlannedRow pdoRow(const PdoEditor& editor, const PdoImport& import, const eds::EdsPdo& pdo) {
    using P = PdoEditor;
    const int table = pdoTable(pdo);
    PlannedRow row{QStringList(editor.table(table).columnCount()), pdo.bytes(), {}};
    row.cells[P::kCobId - 1] = hexText(pdo.cobId(), 3, u"0x");
    row.cells[P::kDimension - 1] = QString::number(row.bytes);
    if (table == P::kReceive) {
        row.cells[P::kTimeValue - 1] = QString::number(import.timeOut);
    } else {
        row.cells[P::kTimeValue - 1] = QString::number(import.sendTime);
        row.cells[P::kOnChange - 1] = kNotOnChange;
    }
    row.cells[P::mnemonicColumn(table) - 1] = mnemonic(import.prefix, pdo.mappedNames());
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
    std::array<TableImport, 2> tables;
    for (size_t at = 0; at < import.items.size(); ++at) {
        const SdoImport::Item& item = import.items[at];
        Q_ASSERT(sdoRefusal(item.variable) < 0);
        TableImport& planned = tables[static_cast<size_t>(item.table)];
        planned.rows.push_back(sdoRow(editor, import, item));
        if (!import.variables.empty())
            planned.carry(import.variables[at], 0);
    }
    return importRows(editor, tables, import.elsewhere,
                      {SdoClientEditor::addressColumn(SdoClientEditor::kRead),
                       SdoClientEditor::addressColumn(SdoClientEditor::kWrite)},
                      import.device);
}

Status importPdos(PdoEditor& editor, const PdoImport& import) {
    std::array<TableImport, 2> tables;
    for (size_t at = 0; at < import.pdos.size(); ++at) {
        const eds::EdsPdo& pdo = import.pdos[at];
        Q_ASSERT(pdo.refusal() == eds::EdsPdo::Refusal::None);
        TableImport& planned = tables[static_cast<size_t>(pdoTable(pdo))];
        planned.rows.push_back(pdoRow(editor, import, pdo));
        if (!import.variables.empty()) {
            for (const FramePiece& piece : import.variables[at])
                planned.carry(piece.variable, piece.firstByte);
        }
    }
    return importRows(editor, tables, import.elsewhere,
                      {PdoEditor::kAddressB1, PdoEditor::kAddressB1}, import.device);
}

QSet<QString> variableNamesTaken(CanOpenEditor& editor) {
    editor.pendingVariables().prune([&](int step) { return editor.isStepDone(step); });
    const Result<PendingVariables::Draft> draft = editor.pendingVariables().draft(editor.files());
    return draft ? draft->names() : QSet<QString>();
}

}  // namespace tessellor

/*
 * Edits the project's list of CANopen devices and keeps the converter's PDO and SDO client tables
 * in step with it. open reads the device list and both table editors, and keeps the first reason
 * either table could not be read. rename, changeNode and remove each build a changed copy of the
 * list, change the affected rows in memory, and hand both to write. write stores the network file
 * alone or with the changed tables' files, then reopens everything so memory matches disk. A
 * device's rows are found by the COB-IDs of its PDOs and by the node ID in SDO requests.
 */
#include "editors/network_edits.h"

#include <QFileInfo>
#include <algorithm>
#include <map>
#include <utility>

#include "app/files_together.h"
#include "app/safe_write.h"
#include "base/canopen_limits.h"
#include "base/hex_text.h"
#include "base/integer_text.h"
#include "eds/eds_device.h"
#include "eds/eds_pdos.h"
#include "eds/ini_sections.h"
#include "project/general_parameters.h"
#include "project/network_texts.h"

namespace tessellor {
namespace {

// What the converter runs at when no bit rate is chosen.
constexpr const char* kUnchosenBitRate = par_gen::kBitRateEntries[8];

// The tables searched, in this order, when looking for a device's rows.
constexpr int kPdoTables[] = {PdoEditor::kReceive, PdoEditor::kTransmit};
constexpr int kRequestTables[] = {SdoClientEditor::kRead, SdoClientEditor::kWrite};

// The device's PDOs a row can talk to, read at `node`: those on an 11-bit COB-ID, those the
// file disables too, as the device's DCF enables them. None when its file cannot be read.
std::vector<eds::EdsPdo> framesAt(const eds::EdsDevice& device, int node) {
    // The PDOs are read at `node`, so COB-IDs that the file derives from the node ID come out for
    // that node.
    Result<eds::DevicePdos> read = eds::devicePdos(device, node);
    std::vector<eds::EdsPdo> frames;
    if (!read)
        return frames;
    for (eds::EdsPdo& pdo : read->pdos) {
        // PDOs with no COB-ID entry, or on an extended frame, are left out.
        if (pdo.cobIdEntry && !pdo.extendedFrame())
            frames.push_back(std::move(pdo));
    }
    return frames;
}

std::vector<eds::EdsPdo> framesAt(const KeptDevice& device, int node) {
    // A device file that cannot be read gives no frames rather than a failure, so no PDO row is
    // found for it.
    const Result<eds::EdsDevice> read = eds::readEds(device.file);
    return read ? framesAt(*read, node) : std::vector<eds::EdsPdo>();
}

// The converter's table that takes the other end of a PDO of the device: what the device
// transmits the converter receives.
int tableOf(const eds::EdsPdo& pdo) {
    return pdo.deviceTransmits ? PdoEditor::kReceive : PdoEditor::kTransmit;
}

std::optional<std::int32_t> cellNumber(const Table& table, int row, int column) {
    return readInt32(table.text(row, column));
}

QString cobIdText(std::uint32_t cobId) {
    return hexText(cobId, 3, u"0x");
}

// "0x6041:00" for the object of an SDO client request; the cells as written when they are not
// numbers.
QString objectText(const Table& table, int row) {
    const std::optional<std::int32_t> index = cellNumber(table, row, SdoClientEditor::kIndex);
    const std::optional<std::int32_t> subIndex = cellNumber(table, row, SdoClientEditor::kSubIndex);
    if (!index || !subIndex)
        return table.text(row, SdoClientEditor::kIndex) + u':' +
               table.text(row, SdoClientEditor::kSubIndex);
    // The numbers are masked to 16 and 8 bits before formatting: a cell of -1 in Index gives
    // 0xFFFF.
    return hexText(static_cast<std::uint32_t>(*index) & 0xFFFF, 4, u"0x") + u':' +
           hexText(static_cast<std::uint32_t>(*subIndex) & 0xFF, 2);
}

// The PDO rows on the COB-ID of one of `frames`, each with that PDO.
std::vector<std::pair<DeviceTableRow, const eds::EdsPdo*>> pdoRows(
    const PdoEditor& pdos, const std::vector<eds::EdsPdo>& frames) {
    std::vector<std::pair<DeviceTableRow, const eds::EdsPdo*>> found;
    for (const int index : kPdoTables) {
        const Table& table = pdos.table(index);
        // Table rows are numbered from 1 up to rowsInUse.
        for (int row = 1; row <= table.rowsInUse(); ++row) {
            const std::optional<std::int32_t> cobId = cellNumber(table, row, PdoEditor::kCobId);
            if (!cobId)
                continue;
            // A row matches a PDO only in the table that takes the PDO's other end and only on the
            // same COB-ID; the first such PDO is paired. The paired pointer points into `frames`,
            // which must outlive the result.
            const auto frame = std::find_if(frames.begin(), frames.end(), [&](const auto& pdo) {
                return tableOf(pdo) == index && pdo.cobId() == static_cast<std::uint32_t>(*cobId);
            });
            if (frame != frames.end()) {
                found.push_back(
                    {{&project::kPdoCanOpenFile, index, row, cobIdText(frame->cobId())}, &*frame});
            }
        }
    }
    return found;
}

// The SDO client requests to `node`.
std::vector<DeviceTableRow> requestRows(const SdoClientEditor& requests, int node) {
    std::vector<DeviceTableRow> found;
    for (const int index : kRequestTables) {
        const Table& table = requests.table(index);
        for (int row = 1; row <= table.rowsInUse(); ++row) {
            // The optional equals `node` only when the cell reads as that number; a cell that is
            // not a number never matches.
            if (cellNumber(table, row, SdoClientEditor::kDeviceId) == node)
                found.push_back(
                    {&project::kSdoClientCanOpenFile, index, row, objectText(table, row)});
        }
    }
    return found;
}

std::optional<Message> firstOf(const std::vector<Message>& failures) {
    // Only the first failure of an open is kept, as the reason that table is unreadable.
    return failures.empty() ? std::nullopt : std::optional(failures.front());
}

}  // namespace

Message converterSummary(const QString& parGenPath) {
    const Result<par_gen::GeneralParameters> parameters =
        par_gen::GeneralParameters::load(parGenPath);
    // When the parameters cannot be read, the summary is only that failure.
    if (!parameters)
        return Message(texts::kNetConverterUnread).append(parameters.error());
    const std::optional<int> node = par_gen::converterNodeId(parGenPath);
    Message summary =
        node ? Message(texts::kNetConverter).value(*node) : Message(texts::kNetConverterNoNode);
    summary.text(texts::kNetBitRate);
    const int bitRate = parameters->bitRate();
    // A chosen bit rate indexes the entries directly; otherwise the rate the converter runs at is
    // shown, followed by a note that none was chosen.
    if (par_gen::isBitRateChosen(bitRate))
        return summary.value(
            QString::fromLatin1(par_gen::kBitRateEntries[static_cast<size_t>(bitRate)]));
    return summary.value(QString::fromLatin1(kUnchosenBitRate)).text(texts::kNetBitRateNotChosen);
}

QString deviceRevision(const KeptDevice& device) {
    // The revision is read straight from the DeviceInfo section of the device file's text; it is
    // empty when the section or the key is missing.
    const eds::IniSections sections = eds::readIniSections(eds::deviceFileText(device.file));
    const eds::IniSection* info = sections.section(u"DeviceInfo");
    if (!info)
        return {};
    const std::optional<eds::IniValue> revision = info->value(u"RevisionNumber");
    return revision ? revision->text.toString() : QString();
}

Message DeviceTableRow::label() const {
    return Message()
        .value(QString::fromLatin1(file->sections[section].name()))
        .text(texts::kCliNetworkRow)
        .value(row)
        .value(QStringLiteral(": ") + identifier);
}

Status NetworkEdits::open(const ProjectFiles& files) {
    files_ = files;
    devices_.clear();
    Result<std::vector<KeptDevice>> kept = readNetwork(files.network);
    // Both tables are opened before the network failure is returned, so their unreadable reasons
    // stay current. devices_ is cleared first, so an unreadable list leaves no devices.
    pdosUnreadable_ = firstOf(pdos_.open(files));
    requestsUnreadable_ = firstOf(requests_.open(files));
    if (!kept)
        return kept.error();
    devices_ = std::move(*kept);
    return {};
}

const KeptDevice* NetworkEdits::device(int node) const {
    const auto found = std::find_if(devices_.begin(), devices_.end(),
                                    [node](const KeptDevice& kept) { return kept.nodeId == node; });
    return found == devices_.end() ? nullptr : &*found;
}

Result<const KeptDevice*> NetworkEdits::kept(int node) const {
    if (const KeptDevice* found = device(node))
        return found;
    return Message(texts::kNetNoSuchDevice).value(node);
}

Status NetworkEdits::rename(int node, const QString& name) {
    const Result<const KeptDevice*> found = kept(node);
    if (!found)
        return found.error();
    // A copy is changed, so devices_ keeps the list as read until write reopens it from disk.
    std::vector<KeptDevice> devices = devices_;
    for (KeptDevice& device : devices) {
        if (device.nodeId == node)
            device.name = name;
    }
    return write(devices, {});
}

Result<NodeChange> NetworkEdits::planNodeChange(int from, int to) const {
    const Result<const KeptDevice*> found = kept(from);
    if (!found)
        return found.error();
    const Message refused = Message(texts::kNetNodeRefused).value(to);
    // Checks run in order: a valid node ID, not the converter's node, not another device's node. A
    // move to the same node passes them all and carries no rows.
    if (!canopen::isNodeId(to))
        return Message(refused).text(texts::kNetNodeNotValid);
    if (par_gen::converterNodeId(files_.parGen) == to)
        return Message(refused).text(texts::kNetNodeOfConverter);
    if (const KeptDevice* other = device(to); other && other->nodeId != from)
        return Message(refused).text(texts::kNetNodeTakenBy).append(deviceLabel(*other));
    NodeChange change{from, to, {}};
    if (to == from)
        return change;
    // A real move is refused while either table is unreadable, since its rows could not follow.
    for (const std::optional<Message>& unreadable : {pdosUnreadable_, requestsUnreadable_}) {
        if (unreadable)
            return *unreadable;
    }
    // Each PDO's COB-ID at the old node and at the new one: those the device file derives from
    // the node ID differ.
    std::vector<eds::EdsPdo> before;
    std::map<quint16, std::uint32_t> after;
    // When the device file cannot be read, both lists stay empty, so no PDO row follows; SDO rows
    // still move.
    if (const Result<eds::EdsDevice> read = eds::readEds((*found)->file)) {
        before = framesAt(*read, from);
        for (const eds::EdsPdo& pdo : framesAt(*read, to))
            after[pdo.communicationIndex] = pdo.cobId();
    }
    for (const auto& [row, pdo] : pdoRows(pdos_, before)) {
        const auto moved = after.find(pdo->communicationIndex);
        // Only a PDO whose COB-ID differs at the new node changes its row; one with a fixed COB-ID
        // leaves its row alone.
        if (moved != after.end() && moved->second != pdo->cobId())
            change.rows.push_back({row, cobIdText(moved->second)});
    }
    for (const DeviceTableRow& row : requestRows(requests_, from))
        change.rows.push_back({row, QString::number(to)});
    return change;
}

Result<std::vector<TableEditor*>> NetworkEdits::writableEditors(
    const std::vector<DeviceTableRow>& rows) {
    // Each editor is listed once, in the order of its first row. The first one that cannot be
    // written fails the whole call before any cell changes.
    std::vector<TableEditor*> editors;
    for (const DeviceTableRow& row : rows) {
        const bool pdo = row.file == &project::kPdoCanOpenFile;
        TableEditor* editor = pdo ? static_cast<TableEditor*>(&pdos_) : &requests_;
        if (std::find(editors.begin(), editors.end(), editor) != editors.end())
            continue;
        if (const Status writable = canWrite(*editor, pdo ? pdosUnreadable_ : requestsUnreadable_);
            !writable)
            return writable.error();
        editors.push_back(editor);
    }
    return editors;
}

Status NetworkEdits::changeNode(int from, int to) {
    const Result<NodeChange> change = planNodeChange(from, to);
    if (!change)
        return change.error();
    // A move to the same node is a no-op once the checks have passed.
    if (from == to)
        return {};
    std::vector<DeviceTableRow> rows;
    for (const NodeChange::Follow& follow : change->rows)
        rows.push_back(follow.row);
    const Result<std::vector<TableEditor*>> changed = writableEditors(rows);
    if (!changed)
        return changed.error();
    // Cells change in memory only after every editor is known to be writable; the files themselves
    // change only in write.
    for (const NodeChange::Follow& follow : change->rows) {
        const bool pdo = follow.row.file == &project::kPdoCanOpenFile;
        TableEditor& editor = pdo ? static_cast<TableEditor&>(pdos_) : requests_;
        editor.table(follow.row.section)
            .setText(follow.row.row, pdo ? int{PdoEditor::kCobId} : int{SdoClientEditor::kDeviceId},
                     follow.value);
    }
    std::vector<KeptDevice> devices = devices_;
    for (KeptDevice& device : devices) {
        if (device.nodeId == from)
            device.nodeId = to;
    }
    return write(devices, *changed);
}

Result<std::vector<DeviceTableRow>> NetworkEdits::rowsOf(int node) const {
    const Result<const KeptDevice*> found = kept(node);
    if (!found)
        return found.error();
    for (const std::optional<Message>& unreadable : {pdosUnreadable_, requestsUnreadable_}) {
        if (unreadable)
            return *unreadable;
    }
    std::vector<DeviceTableRow> rows;
    // PDOs are read at the device's current node, as the rows now address them.
    for (const auto& [row, pdo] : pdoRows(pdos_, framesAt(**found, node)))
        rows.push_back(row);
    for (DeviceTableRow& row : requestRows(requests_, node))
        rows.push_back(std::move(row));
    return rows;
}

Status NetworkEdits::remove(int node, bool withRows) {
    const Result<const KeptDevice*> found = kept(node);
    if (!found)
        return found.error();
    std::vector<KeptDevice> devices = devices_;
    std::erase_if(devices, [node](const KeptDevice& device) { return device.nodeId == node; });
    // Without rows, only the network file is written.
    if (!withRows)
        return write(devices, {});
    Result<std::vector<DeviceTableRow>> rows = rowsOf(node);
    if (!rows)
        return rows.error();
    const Result<std::vector<TableEditor*>> changed = writableEditors(*rows);
    if (!changed)
        return changed.error();
    // From the last row up, so that each row still stands where it was found.
    std::sort(
        rows->begin(), rows->end(),
        [](const DeviceTableRow& one, const DeviceTableRow& other) { return one.row > other.row; });
    // Rows are sorted by row number alone, across both tables, so each table's own rows still go
    // from the bottom up.
    for (const DeviceTableRow& row : *rows) {
        TableEditor& editor = row.file == &project::kPdoCanOpenFile
                                  ? static_cast<TableEditor&>(pdos_)
                                  : static_cast<TableEditor&>(requests_);
        editor.table(row.section).deleteRow(row.row);
    }
    return write(devices, *changed);
}

Status NetworkEdits::canWrite(const TableEditor& editor,
                              const std::optional<Message>& failure) const {
    if (failure)
        return *failure;
    // Writing is refused when any table of the editor reports a row left out. The message names
    // the file, the section and the row.
    for (int index = 0; index < editor.tableCount(); ++index) {
        if (const int row = editor.table(index).firstRowLeftOut(); row > 0) {
            return Message()
                .value(QString::fromLatin1(editor.fileLayout().fileName) + QStringLiteral(": ") +
                       QString::fromLatin1(editor.fileLayout().sections[index].name()))
                .text(texts::kCliNetworkRow)
                .value(row)
                .text(texts::kNetRowLeftOut);
        }
    }
    return {};
}

Status NetworkEdits::write(const std::vector<KeptDevice>& devices,
                           const std::vector<TableEditor*>& tables) {
    Status written;
    // With no tables, the network file is written alone. Otherwise all the files go to
    // writeFilesTogether, by name, in the network file's folder.
    if (tables.empty()) {
        written = writeProjectFile(files_.network, networkBytes(devices));
    } else {
        const QFileInfo network(files_.network);
        NamedFiles files{{network.fileName(), networkBytes(devices)}};
        for (const TableEditor* editor : tables)
            files.append({QFileInfo(editor->path()).fileName(), editor->fileBytes()});
        written = writeFilesTogether(network.absolutePath(), files);
    }
    // The files as written, or as they stayed: the tables edited above are read afresh.
    const Status read = open(files_);
    return written ? read : written;
}

}  // namespace tessellor

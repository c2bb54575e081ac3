/*
 * Turns the rows of the four files that address the converter's two byte arrays into Use records,
 * one per byte or Bool bit. kSources gives, for each Table, its file section, array, direction and
 * the most rows the image's table holds. kFiles ties each file to the Table of its first section.
 * dataMapOf walks both sections of each loaded file and skips rows the editor or image builder
 * would refuse. readNamedDataMap then attaches device objects from the network file.
 * positionsInUseBesides reduces the same walk to occupied positions, leaving out one file.
 */
#include "map/data_map.h"

#include <algorithm>

#include "base/hex_text.h"
#include "base/integer_text.h"
#include "map/network_devices.h"
#include "project/network_file.h"
#include "project/variable_types.h"

namespace tessellor::data_map {
namespace {

namespace attribute = project::attribute;

// clang-format off
constexpr int kVariableRows = project::kEtherCatSlaveFile.sections[0].capacity;
// Indexed by static_cast<int>(Table), so the entries must stay in the order of the Table enum;
// sourceOf and tableOf rely on that.
constexpr TableSource kSources[kTableCount] = {
    {&project::kPdoCanOpenFile, project::kReceivePdo, Array::In, Access::Put, device::kPdoRows},
    {&project::kPdoCanOpenFile, project::kTransmitPdo, Array::Out, Access::Take, device::kPdoRows},
    {&project::kSdoClientCanOpenFile, project::kSdoRead, Array::In, Access::Put, device::kClientRequestRows},
    {&project::kSdoClientCanOpenFile, project::kSdoWrite, Array::Out, Access::Take, device::kClientRequestRows},
    {&project::kSdoServerCanOpenFile, project::kSdoRead, Array::In, Access::Take, device::kServerObjectRows},
    {&project::kSdoServerCanOpenFile, project::kSdoWrite, Array::Out, Access::Put, device::kServerObjectRows},
    {&project::kEtherCatSlaveFile, project::kSlaveToMaster, Array::In, Access::Take, kVariableRows},
    {&project::kEtherCatSlaveFile, project::kMasterToSlave, Array::Out, Access::Put, kVariableRows},
};
// clang-format on

// The tables of one file, first section first, in the order of Table.
struct FileTables {
    // A pointer to the member of ProjectFiles that holds this file's path.
    QString ProjectFiles::*path;
    const project::FileLayout* layout;
    // The second section's table is first + 1; dataMapOf relies on the two tables of a file being
    // adjacent in Table.
    Table first;
};
// The order here is the slot order of MapFiles::files.
constexpr FileTables kFiles[] = {
    {&ProjectFiles::pdoCanOpen, &project::kPdoCanOpenFile, Table::ReceivePdo},
    {&ProjectFiles::sdoClientCanOpen, &project::kSdoClientCanOpenFile, Table::ClientRead},
    {&ProjectFiles::sdoServerCanOpen, &project::kSdoServerCanOpenFile, Table::ServerRead},
    {&ProjectFiles::etherCatSlave, &project::kEtherCatSlaveFile, Table::SlaveToMaster},
};

// The data bytes of a CANopen row as the image holds them: slots 1 to Dimension of a PDO; the
// 1, 2 or 4 bytes an SDO carries. A count the editor refuses gives none.
int canOpenByteCount(const RowCursor& row, Table table) {
    if (table == Table::ReceivePdo || table == Table::TransmitPdo) {
        const std::int32_t dimension = row.number(attribute::kDimension).value_or(0);
        // A Dimension of 0, 9 or no Dimension at all gives no bytes.
        return dimension >= 1 && dimension <= 8 ? dimension : 0;
    }
    const std::int32_t byteCount = row.number(attribute::kNByte).value_or(0);
    // Any NByte other than 1, 2 or 4, such as 3, gives no bytes.
    return byteCount == 1 || byteCount == 2 || byteCount == 4 ? byteCount : 0;
}

// A PDO's COB-ID, or an SDO's object as index << 8 | sub-index.
std::uint32_t canOpenIdentifier(const RowCursor& row, Table table) {
    if (kindOf(table) == Kind::Pdo)
        return static_cast<std::uint32_t>(row.wideNumber(attribute::kCobId).value_or(0));
    const std::int32_t index = row.number(attribute::kIndex).value_or(0);
    const std::int32_t subIndex = row.number(attribute::kSubIndex).value_or(0);
    // Index 0x6000 with sub-index 1 gives 0x600001; higher bits of either value are masked off.
    return static_cast<std::uint32_t>(index & 0xFFFF) << 8 |
           static_cast<std::uint32_t>(subIndex & 0xFF);
}

void addCanOpenRow(const RowCursor& row, Table table, std::vector<Use>& uses) {
    const TableSource& source = sourceOf(table);
    const std::uint32_t identifier = canOpenIdentifier(row, table);
    // Only SDO client requests carry a node, cut to its low byte; every other table records 0.
    const int node =
        kindOf(table) == Kind::Client ? row.number(attribute::kDeviceId).value_or(0) & 0xFF : 0;
    const int bytes = canOpenByteCount(row, table);
    for (int byte = 1; byte <= bytes; ++byte) {
        // Byte n of the row reads address slot n, so byte 1 reads kAddress[0].
        const std::optional<std::int32_t> position = row.number(attribute::kAddress[byte - 1]);
        // A missing or out-of-range address drops only that byte; the row's other bytes are still
        // recorded.
        if (!position || *position < 0 || *position >= kArraySize)
            continue;
        uses.push_back({source.array,
                        *position,
                        kWholeByte,
                        source.access,
                        table,
                        static_cast<int>(row.number()),
                        byte,
                        identifier,
                        node,
                        {}});
    }
}

// The bytes of an enabled variable from its stored Position: one bit of a byte for a Bool,
// else its size (a String's terminating zero included). A variable the image builder refuses,
// whose bytes do not all lie in the array, gives none.
void addVariableRow(const RowCursor& row, Table table, std::vector<Use>& uses) {
    // Only a row whose Enable is exactly "Y" is used.
    if (row.value(attribute::kEnable) != QStringLiteral("Y"))
        return;
    const TableSource& source = sourceOf(table);
    const project::VariableType* type = project::typeNamed(row.value(attribute::kType));
    const std::int32_t length = row.number(attribute::kLength).value_or(1);
    // An unknown type, or one whose length can be edited, is sized by Length, which must lie
    // between 1 and kMaxVariableLength.
    const bool sizedByLength = !type || type->lengthEditable();
    if (sizedByLength && (length < 1 || length > project::kMaxVariableLength))
        return;
    const std::int32_t position = row.number(attribute::kPosition).value_or(0);
    const qint64 size = project::arrayPositions(type, length);
    // A variable at Position 10 that is 4 bytes long occupies positions 10 to 13, and the whole
    // variable is dropped if any of its bytes falls past the array.
    if (position < 0 || position + size > kArraySize)
        return;
    const QString name = row.value(attribute::kName);
    const int rowNumber = static_cast<int>(row.number());
    if (type && type->code == project::kBool) {
        const std::int32_t bit = row.number(attribute::kBitStart).value_or(0);
        if (bit < 0 || bit > 7)
            return;
        // A Bool's mask has only its BitStart bit set: bit 3 gives 0x08. Its byte number is 1 and
        // it has no identifier or node.
        uses.push_back({source.array, position, static_cast<std::uint8_t>(1u << bit), source.access,
                        table, rowNumber, 1, 0, 0, name});
        return;
    }
    // One whole-byte use per position, numbered from 1 in array order.
    for (int byte = 1; byte <= size; ++byte)
        uses.push_back({source.array, position + byte - 1, kWholeByte, source.access, table,
                        rowNumber, byte, 0, 0, name});
}

}  // namespace

QString Use::label() const {
    switch (kindOf(table)) {
        case Kind::Pdo:
            // The COB-ID as three hex digits after "0x".
            return hexText(identifier, 3, u"0x");
        case Kind::Client:
        case Kind::Server:
            // The object is split back into index and sub-index: 0x600001 becomes "0x6000:01".
            return QStringLiteral("0x%1:%2").arg(hexText(identifier >> 8, 4),
                                                 hexText(identifier & 0xFF, 2));
        default:
            return name;
    }
}

// Every table not named in the switch, that is SlaveToMaster and MasterToSlave, is a Variable
// table.
Kind kindOf(Table table) {
    switch (table) {
        case Table::ReceivePdo:
        case Table::TransmitPdo:
            return Kind::Pdo;
        case Table::ClientRead:
        case Table::ClientWrite:
            return Kind::Client;
        case Table::ServerRead:
        case Table::ServerWrite:
            return Kind::Server;
        default:
            return Kind::Variable;
    }
}

const TableSource& sourceOf(Table table) {
    return kSources[static_cast<int>(table)];
}

std::vector<VariableBytes> variablesIn(const DataMap& map, Array array) {
    const Table variables = array == Array::In ? Table::SlaveToMaster : Table::MasterToSlave;
    std::vector<VariableBytes> found;
    for (const Use& use : map.uses) {
        if (use.table != variables)
            continue;
        // This relies on a row's uses being adjacent, as dataMapOf emits them. A new entry starts
        // whenever the row changes, and a Bool adds the single position of its byte.
        if (found.empty() || found.back().row != use.row)
            found.push_back({use.row, use.name, {}});
        found.back().positions.push_back(use.position);
    }
    return found;
}

const char* positionAttribute(const Use& use) {
    if (kindOf(use.table) == Kind::Variable)
        return attribute::kPosition;
    // Byte numbers start at 1, so byte 2 reads kAddress[1].
    return attribute::kAddress[use.byte - 1];
}

int positionColumn(const Use& use) {
    const TableSource& source = sourceOf(use.table);
    const auto attributes = source.file->sections[source.section].attributes;
    const auto found = std::find_if(attributes.begin(), attributes.end(), [&](const char* name) {
        return qstrcmp(name, positionAttribute(use)) == 0;
    });
    // The index of the attribute in the section's attribute list, counted from 1.
    return static_cast<int>(found - attributes.begin()) + 1;
}

std::optional<Table> tableOf(const project::FileLayout& file, int section) {
    for (int table = 0; table < kTableCount; ++table) {
        // The Table value is the kSources index that matches both the file and the section.
        if (kSources[table].file == &file && kSources[table].section == section)
            return static_cast<Table>(table);
    }
    return std::nullopt;
}

Result<MapFiles> loadMapFiles(const ProjectFiles& files) {
    MapFiles loaded;
    for (std::size_t index = 0; index < std::size(kFiles); ++index) {
        Result<std::optional<RowFile>> file =
            RowFile::loadIfPresent(files.*kFiles[index].path, *kFiles[index].layout);
        // The first file that fails to load ends the whole load, and no partial MapFiles is
        // returned.
        if (!file)
            return file.error();
        loaded.files[index] = std::move(*file);
    }
    return loaded;
}

DataMap dataMapOf(const MapFiles& files) {
    DataMap map;
    for (std::size_t index = 0; index < std::size(kFiles); ++index) {
        const std::optional<RowFile>& file = files.files[index];
        if (!file)
            continue;
        const Table first = kFiles[index].first;
        for (int section = 0; section < 2; ++section) {
            const auto table = static_cast<Table>(static_cast<int>(first) + section);
            const RowSection& rows = file->section(section);
            // Rows beyond the number the image's table holds are ignored.
            const qsizetype held = std::min<qsizetype>(rows.size(), sourceOf(table).rows);
            for (qsizetype index = 0; index < held; ++index) {
                // Only the EtherCAT slave file starts at SlaveToMaster; the other three files hold
                // CANopen rows.
                if (first == Table::SlaveToMaster)
                    addVariableRow(rows.row(index), table, map.uses);
                else
                    addCanOpenRow(rows.row(index), table, map.uses);
            }
        }
    }
    return map;
}

device::PositionsInUse positionsInUseBesides(const ProjectFiles& files,
                                             const project::FileLayout& except) {
    MapFiles loaded;
    for (std::size_t index = 0; index < std::size(kFiles); ++index) {
        // The excluded file's slot stays empty, so dataMapOf skips it.
        if (kFiles[index].layout == &except)
            continue;
        Result<std::optional<RowFile>> file =
            RowFile::loadIfPresent(files.*kFiles[index].path, *kFiles[index].layout);
        // Unlike loadMapFiles, a file that fails to load is skipped and the rest are still
        // counted.
        if (file)
            loaded.files[index] = std::move(*file);
    }
    device::PositionsInUse used;
    for (const Use& use : dataMapOf(loaded).uses)
        used[static_cast<std::size_t>(use.array)].set(static_cast<std::size_t>(use.position));
    return used;
}

Result<DataMap> readDataMap(const ProjectFiles& files) {
    const Result<MapFiles> loaded = loadMapFiles(files);
    if (!loaded)
        return loaded.error();
    return dataMapOf(*loaded);
}

Result<DataMap> readNamedDataMap(const ProjectFiles& files) {
    Result<DataMap> map = readDataMap(files);
    if (!map)
        return map;
    const Result<std::vector<KeptDevice>> kept = readNetwork(files.network);
    // A failed network read, or a network file with no devices, returns the map unchanged, with no
    // objects filled in.
    if (!kept || kept->empty())
        return map;
    const std::vector<NetworkDevice> devices = networkDevices(*kept);
    for (Use& use : map->uses) {
        use.object = objectOf(devices, use);
    }
    return map;
}

}  // namespace tessellor::data_map

#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "project/device_limits.h"
#include "project/project_layouts.h"
#include "project/project_store.h"
#include "project/row_file.h"
#include "text/result.h"

namespace tessellor::data_map {

// The converter's two internal byte arrays. What the CANopen side receives and the EtherCAT
// master reads lies in `in`; what the EtherCAT master writes and the CANopen side sends lies in
// `out`.
enum class Array : std::uint8_t { In, Out };
inline constexpr Array kArrays[] = {Array::In, Array::Out};
// Positions 0 to kArraySize - 1 of each array.
using device::kArraySize;

// A row puts a byte into the array, or takes one from it.
enum class Access : std::uint8_t { Put, Take };

// The eight tables whose rows address the arrays.
enum class Table : std::uint8_t {
    ReceivePdo,
    TransmitPdo,
    ClientRead,
    ClientWrite,
    ServerRead,
    ServerWrite,
    SlaveToMaster,
    MasterToSlave,
};
inline constexpr int kTableCount = 8;

// The four kinds of table, as pictures colour them.
enum class Kind : std::uint8_t { Pdo, Client, Server, Variable };
inline constexpr Kind kKinds[] = {Kind::Pdo, Kind::Client, Kind::Server, Kind::Variable};
Kind kindOf(Table table);

// Where a table's rows are kept and which way they move data.
struct TableSource {
    const project::FileLayout* file;
    int section;  // index into the file's sections
    Array array;
    Access access;
    int rows;  // the most the device image's table holds

    const char* fileName() const { return file->fileName; }
    const char* sectionName() const { return file->sections[section].name(); }
};
const TableSource& sourceOf(Table table);
// The table that section `section` of `file` holds, if it addresses the arrays.
std::optional<Table> tableOf(const project::FileLayout& file, int section);

// A whole byte; a Bool variable uses one bit of its byte instead.
inline constexpr std::uint8_t kWholeByte = 0xFF;

// The object of a remote device the project keeps that a byte carries, and which byte of the
// object it is.
struct DeviceObject {
    QString device;  // the name the project gives the device
    int node = 0;
    std::uint16_t index = 0;
    std::uint8_t subIndex = 0;
    QString name;
    int byte = 0;  // from 1
    bool operator==(const DeviceObject&) const = default;
};

// One byte of a row at one position of an array.
struct Use {
    Array array;
    int position;       // 0 to kArraySize - 1
    std::uint8_t bits;  // kWholeByte, or the one bit of a Bool
    Access access;
    Table table;
    int row;   // from 1, in file order
    int byte;  // from 1, within the frame, object or variable
    // What the row is to its side: a PDO's COB-ID, or an SDO's object as index << 8 | sub-index.
    std::uint32_t identifier = 0;
    int node = 0;  // the node an SDO client request goes to; 0 for the other tables
    QString name;  // a variable's name
    // The object of the device the row talks to that the byte carries, where readNamedDataMap
    // knows it.
    std::optional<DeviceObject> object = std::nullopt;

    // "0x181" for a PDO, "0x6000:01" for an SDO, the name for a variable.
    QString label() const;
    bool operator==(const Use&) const = default;
};

// The attribute of the use's row that holds its position: Address_B1 to Address_B8, or
// Position for a variable; and the editor's data column (from 1) that shows it.
const char* positionAttribute(const Use& use);
int positionColumn(const Use& use);

// Every use of both arrays, table by table in the order of Table, rows in file order.
struct DataMap {
    std::vector<Use> uses;
};

// An enabled EtherCAT variable and the positions of its bytes (a Bool: the byte it lies in).
struct VariableBytes {
    int row;
    QString name;
    std::vector<int> positions;
};
// The variables whose bytes lie in `array` (Slave To Master in `in`, Master To Slave in `out`),
// in file order.
std::vector<VariableBytes> variablesIn(const DataMap& map, Array array);

// The four files whose rows address the arrays, loaded; a missing file is nothing.
struct MapFiles {
    std::array<std::optional<RowFile>, 4> files;  // PDO, SDO client, SDO server, variables
};
// Loads the four files; a file that cannot be read fails with the reader's message.
Result<MapFiles> loadMapFiles(const ProjectFiles& files);

// The uses of the loaded files, read as the device image is built from them: every row of the
// CANopen sections (address slots 1 to Dimension of a PDO, the 1, 2 or 4 bytes of an SDO), the
// enabled EtherCAT variables at their stored Position and BitStart (a String with its
// terminating zero). What the editor refuses is left out, for the project check reports it as
// the editor's error: a CANopen row whose byte count is out of range, an address that is not a
// position of the array, a variable whose Length is not 1 to 255. So is what the image builder
// refuses: a variable whose bytes do not all lie in the array, and the rows of a section beyond
// what its table of the image holds.
DataMap dataMapOf(const MapFiles& files);

// Loads the files and reads their uses.
Result<DataMap> readDataMap(const ProjectFiles& files);
// The same, each use that talks to a device the project keeps with the object its byte carries
// (see objectOf in network_devices.h). A network file that cannot be read names none: the
// project check and the network command say why.
Result<DataMap> readNamedDataMap(const ProjectFiles& files);

// The positions of each array that the rows of the project's files put or take, those of the
// file `except` (the one an editor holds) left out: what new rows there must leave free. A file
// that cannot be read uses none.
device::PositionsInUse positionsInUseBesides(const ProjectFiles& files,
                                             const project::FileLayout& except);

}  // namespace tessellor::data_map

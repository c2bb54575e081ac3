// The map of a generated project against the device image built from it: the image is what the
// device gets, so every use the map shows must be a slot or a variable record of the image.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <random>

#include "image/canopen_tables.h"
#include "image/ethercat_section.h"
#include "image/image_builder.h"
#include "image/image_layout.h"
#include "image/parameter_block.h"
#include "map/map_report.h"
#include "project/variable_types.h"
#include "support/project_folder.h"

namespace tessellor::data_map {
namespace {

using testing::ProjectFolder;

// The leading space lets attributes be concatenated straight after "<row" or after one another.
QByteArray attribute(const char* name, qint64 value) {
    return QByteArray(" ") + name + "=\"" + QByteArray::number(value) + '"';
}

// Rows of random routing, every one valid for the image builder.
class GeneratedProject {
  public:
    // Builds the four project files from one seeded generator, so the same seed gives the same
    // project. The generator is used in the order the rows are built.
    explicit GeneratedProject(unsigned seed) : random_(seed) {
        folder_.write(QStringLiteral("PDO_CANopen.xml"),
                      "<PDO_CANopen><Receive_PDO>" + pdoRows(false) +
                          "</Receive_PDO><Transmit_PDO>" + pdoRows(true) +
                          "</Transmit_PDO></PDO_CANopen>");
        // Each SDO file gets separate random rows for read and write, because sdoRows is called
        // once for each.
        for (const bool client : {true, false}) {
            const QByteArray root = client ? "SDO_Client_CANopen" : "SDO_Server_CANopen";
            folder_.write(QString::fromLatin1(root + ".xml"),
                          '<' + root + "><SDO_Read>" + sdoRows(client) + "</SDO_Read><SDO_Write>" +
                              sdoRows(client) + "</SDO_Write></" + root + '>');
        }
        folder_.write(
            QStringLiteral("EtherCAT_Slave.xml"),
            "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" +
                variableRows(0) + "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>" +
                variableRows(1) +
                "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>");
    }

    // Returns the files of the folder that the constructor filled.
    ProjectFiles files() const { return folder_.files(); }
    // The file row (from 1) of the k-th enabled variable of a direction.
    int enabledRow(int direction, std::uint32_t k) const { return enabledRows_[direction][k]; }

  private:
    // Both bounds are inclusive, so between(0, 2) yields 0, 1 or 2.
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    // Positions 0 to 1499 all fit the array; duplicates are allowed, since this test compares uses
    // and not conflicts.
    QByteArray addresses(int count) {
        QByteArray text;
        for (int k = 0; k < count; ++k)
            text += attribute(project::attribute::kAddress[k], between(0, 1499));
        return text;
    }

    // 30 rows per direction with COB-IDs counting up from 0x181. The dimension 1 to 8 sets how
    // many address attributes the row carries, so every row is valid.
    QByteArray pdoRows(bool transmit) {
        QByteArray rows;
        for (int row = 0; row < 30; ++row) {
            const int dimension = between(1, 8);
            rows += "<row" + attribute("COB-ID", 0x181 + row) + attribute("Dimension", dimension) +
                    addresses(dimension) + attribute(transmit ? "Send_Time" : "TimeOut", 100) +
                    "/>";
        }
        return rows;
    }

    QByteArray sdoRows(bool client) {
        QByteArray rows;
        for (int row = 0; row < 40; ++row) {
            // Only the byte counts 1, 2 and 4 are drawn, so every SDO row stays within what the
            // image builder accepts.
            const int bytes = std::array{1, 2, 4}[between(0, 2)];
            rows += "<row" + attribute("Index", 0x2000 + row) + attribute("SubIndex", row) +
                    attribute("NByte", bytes) + addresses(bytes);
            if (client)
                rows += attribute("Device_ID", between(1, 127)) + attribute("Poll_Time", 100);
            rows += "/>";
        }
        return rows;
    }

    // About nine rows in ten are enabled. Positions up to 1400 plus a Length up to 12 and a
    // String's zero end at most at position 1412, and BitStart stays below 8, so no variable is
    // refused.
    QByteArray variableRows(int direction) {
        QByteArray rows;
        for (int row = 1; row <= 60; ++row) {
            const project::VariableType& type = project::variableTypes()[between(0, 9)];
            const bool enabled = between(0, 9) > 0;
            if (enabled)
                enabledRows_[direction].push_back(row);
            rows += QByteArray("<row Enable=\"") + (enabled ? "Y" : "N") + "\" Type=\"" +
                    type.name + '"' + attribute("Length", between(1, 12)) +
                    attribute("Position", between(0, 1400)) + attribute("BitStart", between(0, 7)) +
                    " Name=\"v" + QByteArray::number(row) + "\"/>";
        }
        return rows;
    }

    ProjectFolder folder_;
    std::mt19937 random_;
    // For each direction, the 1-based file rows of the enabled variables in file order. The image
    // stores only enabled variables, so its k-th record maps back to the k-th entry here.
    std::array<std::vector<int>, 2> enabledRows_;
};

// The keys match those mappedUses leaves in each map use, so the two JSON arrays compare field by
// field.
QJsonObject imageUse(const char* array, int position, int bits, const char* access,
                     const char* file, const char* section, int row, int byte) {
    return {{"position", position}, {"bits", bits}, {"access", access}, {"file", file},
            {"section", section},   {"row", row},   {"byte", byte},     {"array", array}};
}

// The uses the image's CANopen tables hold, in table order: PDO slots 1 to the length, SDO
// slots 5 on for the 1, 2 or 4 bytes carried.
void canOpenUses(const image::DeviceImage& built, QJsonArray& uses) {
    // Ties a table's index in the CANopen region to the file, section, array and access the map
    // reports for it.
    struct Decoded {
        int table;  // in the region
        const char* array;
        const char* access;
        const char* file;
        const char* section;
        bool pdo;
    };
    // Within one array the order of this list becomes the expected order: receive PDO, then client
    // read, then server read for in. The map must list its tables in the same order.
    const Decoded kTables[] = {
        {4, "in", "put", "PDO_CANopen.xml", "Receive_PDO", true},
        {5, "out", "take", "PDO_CANopen.xml", "Transmit_PDO", true},
        {2, "in", "put", "SDO_Client_CANopen.xml", "SDO_Read", false},
        {3, "out", "take", "SDO_Client_CANopen.xml", "SDO_Write", false},
        {0, "in", "take", "SDO_Server_CANopen.xml", "SDO_Read", false},
        {1, "out", "put", "SDO_Server_CANopen.xml", "SDO_Write", false},
    };
    // Tables lie back to back in region index order. Each start is the sum of the earlier
    // capacities times the record size; for example, table 2 starts at (capacity 0 + capacity 1) ×
    // record size.
    qsizetype tableStart[image::kCanOpenTableCount] = {};
    for (int table = 1; table < image::kCanOpenTableCount; ++table)
        tableStart[table] = tableStart[table - 1] + image::CanOpenTables::kCapacities[table - 1] *
                                                        image::CanOpenTables::kRecordSize;
    for (const Decoded& table : kTables) {
        // Each table's row count is a 4-byte little-endian value, one per table index, starting at
        // kTableCounts in the parameter block.
        const auto count = image::readLittleEndian(built.parameterBlock,
                                                   image::block::kTableCounts + 4 * table.table, 4);
        for (qsizetype k = 0; k < static_cast<qsizetype>(count); ++k) {
            const image::EntryRecord entry = image::readEntry(built.tableRegion.mid(
                tableStart[table.table] + k * image::CanOpenTables::kRecordSize));
            // A PDO length is its number of slots. An SDO length is taken as 4, 2 or 1 bytes, the
            // largest not above it; a length of 3 would count as 2.
            const int bytes = table.pdo           ? entry.length
                              : entry.length >= 4 ? 4
                              : entry.length >= 2 ? 2
                                                  : 1;
            // SDO addresses begin at slot index 4, the fifth slot, while PDO addresses begin at
            // the first slot.
            const int firstSlot = table.pdo ? 0 : 4;
            for (int byte = 1; byte <= bytes; ++byte)
                uses.append(imageUse(table.array, entry.slots[firstSlot + byte - 1], 0xFF,
                                     table.access, table.file, table.section,
                                     static_cast<int>(k + 1), byte));
        }
    }
}

// The uses the image's variable records hold: a Bool's bit, or the record's size in bytes and a
// String's terminating zero.
void variableUses(const image::DeviceImage& built, const GeneratedProject& project,
                  QJsonArray& uses) {
    // The EtherCAT section follows the CANopen region inside the table region.
    const QByteArrayView section =
        QByteArrayView(built.tableRegion).sliced(image::kCanOpenRegionSize);
    const char* kSections[] = {"EtherCAT_Slave_To_Master", "EtherCAT_Master_To_Slave"};
    for (int direction = 0; direction < 2; ++direction) {
        // Each direction's record count is a 2-byte little-endian value.
        const auto count = image::readLittleEndian(
            section, image::EtherCatSection::kVariableCounts + 2 * direction, 2);
        for (std::uint32_t k = 0; k < count; ++k) {
            const image::VariableRecord record =
                image::readRecord(section.sliced(image::EtherCatSection::kRecords[direction] +
                                                 k * image::EtherCatSection::kRecordSize));
            const char* array = direction == 0 ? "in" : "out";
            const char* access = direction == 0 ? "take" : "put";
            // Record k is the k-th enabled variable, so the map's file row comes from
            // GeneratedProject and not from k + 1.
            const int row = project.enabledRow(direction, k);
            const auto position = static_cast<int>(record.position);
            // A Bool uses only its own bit of one byte; BitStart 3 gives the mask 0x08.
            if (record.type == project::kBool) {
                uses.append(imageUse(array, position, 1 << record.bitStart, access,
                                     "EtherCAT_Slave.xml", kSections[direction], row, 1));
                continue;
            }
            // A String of size 3 covers 4 positions, the last holding its terminating zero.
            const int bytes = record.size + (record.type == project::kString ? 1 : 0);
            for (int byte = 1; byte <= bytes; ++byte)
                uses.append(imageUse(array, position + byte - 1, 0xFF, access, "EtherCAT_Slave.xml",
                                     kSections[direction], row, byte));
        }
    }
}

// The map's JSON reduced to the fields the image holds, with the array named in each use.
QJsonArray mappedUses(const QJsonObject& json) {
    // Removes the fields the image has no record of, so only position, bits, access, file,
    // section, row, byte and array remain to compare.
    QJsonArray uses;
    for (const QJsonValue array : json[QLatin1String("arrays")].toArray()) {
        for (const QJsonValue value : array[QLatin1String("uses")].toArray()) {
            QJsonObject use = value.toObject();
            for (const char* extra : {"cobId", "object", "node", "name", "conflict", "unfed"})
                use.remove(QLatin1String(extra));
            // The map nests uses under their array, so the array's name is copied into each use to
            // match imageUse.
            use[QLatin1String("array")] = array[QLatin1String("array")];
            uses.append(use);
        }
    }
    return uses;
}

TEST(DataMapImage, JsonOfGeneratedProjectsMatchesTheirImages) {
    // Fixed seeds keep the generated projects, and so any failure, reproducible.
    for (const unsigned seed : {1u, 2u, 3u}) {
        const GeneratedProject project(seed);
        const Result<image::DeviceImage> built = image::Build_Image(project.files());
        ASSERT_TRUE(built.ok()) << built.error().render().toStdString();
        QJsonArray fromImage;
        canOpenUses(*built, fromImage);
        variableUses(*built, project, fromImage);
        // The map lists the arrays apart, each in table order.
        QJsonArray expected;
        // Regroups the image's uses as in then out, keeping table order inside each array, to
        // follow the map's layout.
        for (const char* array : {"in", "out"}) {
            for (const QJsonValue use : fromImage) {
                if (use[QLatin1String("array")] == QLatin1String(array))
                    expected.append(use);
            }
        }
        const Result<DataMap> map = readDataMap(project.files());
        ASSERT_TRUE(map.ok());
        EXPECT_EQ(mappedUses(mapJson(*map)), expected) << "seed " << seed;
    }
}

}  // namespace
}  // namespace tessellor::data_map

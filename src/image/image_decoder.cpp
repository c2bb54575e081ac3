/*
 * Decodes a device image, a parameter block and a table region, into JSON, collecting every
 * inconsistency as a Message instead of stopping at the first. inspectImage builds one Inspector,
 * whose run checks the sizes and then decodes the block, the six CANopen tables and the EtherCAT
 * section, each only when enough bytes are present. The table counts come from the block when it
 * has the right size, so the block is what gives the tables their length. Addresses inside the
 * EtherCAT section are device addresses. They are turned into offsets against
 * kEtherCatSectionAddress and followed only when they land inside the section.
 */
#include "image/image_decoder.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <algorithm>
#include <optional>

#include "base/hex_text.h"
#include "image/canopen_tables.h"
#include "image/ethercat_section.h"
#include "image/image_layout.h"
#include "image/image_texts.h"
#include "image/parameter_block.h"
#include "image/variable_encoding.h"
#include "project/device_limits.h"
#include "project/variable_types.h"

namespace tessellor::image {
namespace {

// The name of the variable type with image code `code`; empty for codes that name none.
QString typeName(std::uint8_t code) {
    const project::VariableType* type = project::typeWithCode(code);
    return type ? QString::fromLatin1(type->name) : QString();
}

using namespace block;

// Indexed by CANopen table number. This is the order the tables lie in the region, and the order
// their counts lie in the parameter block.
constexpr const char* kTableNames[] = {"sdoServerRead",  "sdoServerWrite", "sdoClientRead",
                                       "sdoClientWrite", "pdoReceive",     "pdoTransmit"};
// Indexed by EtherCAT direction: 0 is slave to master and 1 is master to slave. The names double
// as JSON keys and as message paths.
constexpr const char* kDirectionNames[] = {"slaveToMaster", "masterToSlave"};
// Where the EtherCAT section starts within the table region: its device address less the region's,
// 0x8E000 - 0x80000 = 0xE000, the size of the CANopen part.
constexpr qsizetype kSectionOffset = kEtherCatSectionAddress - kTableRegionAddress;
// Group index of a variable that belongs to no group; it becomes JSON null.
constexpr std::uint32_t kNoGroup = 0xFFFFFFFF;

QString hexAddress(std::uint64_t address) {
    return hexText(address, 1, u"0x");
}

// Four bytes from `offset` as a dotted decimal address, first byte first: C0 A8 00 0A gives
// 192.168.0.10.
QString dotted(QByteArrayView bytes, qsizetype offset) {
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts.append(QString::number(static_cast<std::uint8_t>(bytes[offset + i])));
    return parts.join(u'.');
}

// The characters of a name field up to its first zero byte, each byte one character.
QString fieldText(QByteArrayView bytes, qsizetype offset, qsizetype size) {
    const QByteArrayView field = bytes.sliced(offset, size);
    const qsizetype end = field.indexOf('\0');
    return QString::fromLatin1(end < 0 ? field : field.first(end));
}

// Gives `count` little-endian values of `width` bytes each, back to back from `offset`, as JSON
// numbers. A double holds any value of up to 32 bits exactly.
QJsonArray numbers(QByteArrayView bytes, qsizetype offset, int count, int width) {
    QJsonArray values;
    for (int i = 0; i < count; ++i)
        values.append(static_cast<double>(readLittleEndian(bytes, offset + i * width, width)));
    return values;
}

// Holds views on the caller's bytes, so both arrays must outlive it; inspectImage uses it only as
// a temporary. Problems are appended in the order the checks run.
class Inspector {
  public:
    // The region view is cut at kTableRegionCapacity, so a longer region is decoded only up to
    // what the device can hold. regionSize_ still reports the full length.
    Inspector(const QByteArray& parameterBlock, const QByteArray& tableRegion, qint64 blockSize,
              qint64 regionSize)
        : block_(parameterBlock),
          region_(QByteArrayView(tableRegion)
                      .first(std::min<qsizetype>(tableRegion.size(), kTableRegionCapacity))),
          blockSize_(blockSize),
          regionSize_(regionSize) {}

    // Each part is decoded as far as its bytes allow. A short region still gives the CANopen
    // tables when it reaches the section offset, and gives the EtherCAT section only when its
    // fixed part is complete. A wrong block size is reported but does not stop the tables, whose
    // counts then come from the records themselves. The result is moved out, so each Inspector
    // gives one Inspection.
    Inspection run() {
        if (block_.size() == kParameterBlockSize)
            inspection_.image[QLatin1String("parameterBlock")] = parameterBlock();
        else
            problem(Message(texts::kBlockSize).value(blockSize_).text(texts::kImageBytes));
        // Judged on the reported file size, since region_ itself never exceeds the capacity.
        if (regionSize_ > kTableRegionCapacity)
            problem(Message(texts::kRegionLong).value(regionSize_).text(texts::kImageBytes));
        if (region_.size() < kSectionOffset + EtherCatSection::kFixedSize)
            problem(Message(texts::kRegionShort).value(regionSize_).text(texts::kImageBytes));
        if (region_.size() >= kSectionOffset)
            inspection_.image[QLatin1String("canopen")] = canOpenTables();
        if (region_.size() >= kSectionOffset + EtherCatSection::kFixedSize)
            inspection_.image[QLatin1String("ethercat")] = etherCatSection();
        return std::move(inspection_);
    }

  private:
    std::uint32_t blockValue(qsizetype offset, int width) const {
        return static_cast<std::uint32_t>(readLittleEndian(block_, offset, width));
    }

    void problem(Message message) { inspection_.problems.push_back(std::move(message)); }
    void outside(const QString& field, const QString& value) {
        problem(Message(texts::kFieldOutside).value(field).text(texts::kFieldValue).value(value));
    }

    // Only called with a block of exactly kParameterBlockSize bytes, so every fixed offset is in
    // range. The bit numbers of both flag words match those that ParameterBlock::readParGen
    // writes.
    QJsonObject parameterBlock() {
        const std::uint32_t flags = blockValue(kCanOpenFlags, 4);
        const std::uint32_t ethernet = blockValue(kEthernetFlags, 2);
        const std::uint32_t stored = blockValue(kBlockSum, 4);
        const std::uint32_t computed = ParameterBlock::blockSum(block_.toByteArray());
        // A mismatching sum is reported, yet the fields are still decoded and the JSON records
        // both sums.
        if (stored != computed) {
            problem(Message(texts::kBlockSumStored)
                        .value(stored)
                        .text(texts::kBlockSumComputed)
                        .value(computed));
        }
        return {
            {"canopenBitRate", static_cast<double>(blockValue(kBitRate, 4))},
            {"canopenNodeId", static_cast<double>(blockValue(kNodeId, 4))},
            {"canopenFlags", QJsonObject{{"setOperational", (flags & 1) != 0},
                                         {"networkStart", (flags & 2) != 0},
                                         {"syncProducer", (flags & 4) != 0}}},
            {"networkStartDelayMs", static_cast<double>(blockValue(kStartDelay, 4))},
            {"sdoClientTimeOut", static_cast<double>(blockValue(kSdoTimeOut, 4))},
            {"syncPeriodUs", static_cast<double>(blockValue(kSyncPeriod, 4))},
            {"ipAddress", dotted(block_, kIpAddress)},
            {"subnetMask", dotted(block_, kSubnetMask)},
            {"gateway", dotted(block_, kGateway)},
            {"ethernetFlags",
             QJsonObject{{"dhcpCable", (ethernet & 1) != 0}, {"dhcpWifi", (ethernet & 2) != 0}}},
            {"primaryDns", dotted(block_, kPrimaryDns)},
            {"secondaryDns", dotted(block_, kSecondaryDns)},
            {"hostName", fieldText(block_, kHostName, kHostNameLength + 1)},
            {"etherCatSlaveName", fieldText(block_, kSlaveName, kSlaveNameLength + 1)},
            {"configurationVersion",
             fieldText(block_, kConfigurationVersion, kConfigurationVersionLength)},
            {"tableCounts", numbers(block_, kTableCounts, kCanOpenTableCount, 4)},
            {"tableAddresses", numbers(block_, kTableAddresses, kCanOpenTableCount, 4)},
            {"etherCatSectionAddress", static_cast<double>(blockValue(kEtherCatSection, 4))},
            {"blockSum", QJsonObject{{"stored", static_cast<double>(stored)},
                                     {"computed", static_cast<double>(computed)},
                                     {"matches", stored == computed}}},
        };
    }

    // The count of each table comes from the parameter block; without one, the used records
    // before the first empty one count.
    int tableCount(int table, QByteArrayView records) {
        const int capacity = CanOpenTables::kCapacities[table];
        // Without a usable block, records are counted from the start until the first whose slots
        // equal those of a default EntryRecord, up to the table's capacity.
        if (block_.size() != kParameterBlockSize) {
            int used = 0;
            while (used < capacity &&
                   readEntry(records.sliced(used * CanOpenTables::kRecordSize)).slots !=
                       EntryRecord{}.slots) {
                ++used;
            }
            return used;
        }
        const std::uint32_t count = blockValue(kTableCounts + 4 * table, 4);
        // A count beyond the table's room is reported and clamped, so no record past the table is
        // read.
        if (count > static_cast<std::uint32_t>(capacity)) {
            outside(QStringLiteral("parameterBlock.tableCounts[%1]").arg(table),
                    QString::number(count));
            return capacity;
        }
        return static_cast<int>(count);
    }

    // The tables lie back to back from the region's start, and each takes its full capacity of
    // records whether used or not. `offset` steps by that full size, so table t starts after the
    // capacities of all tables before it. Only the first `count` records of each table are
    // decoded.
    QJsonArray canOpenTables() {
        QJsonArray tables;
        qsizetype offset = 0;
        for (int table = 0; table < kCanOpenTableCount; ++table) {
            const QByteArrayView records = region_.sliced(
                offset, CanOpenTables::kCapacities[table] * CanOpenTables::kRecordSize);
            offset += records.size();
            const int count = tableCount(table, records);
            QJsonArray entries;
            for (int i = 0; i < count; ++i)
                entries.append(
                    entryObject(readEntry(records.sliced(i * CanOpenTables::kRecordSize))));
            tables.append(QJsonObject{{"table", QLatin1String(kTableNames[table])},
                                      {"count", count},
                                      {"entries", entries}});
        }
        return tables;
    }

    // Copies the record's fields into JSON. The 32-bit COB-ID and time value go through double, so
    // no bits are lost.
    static QJsonObject entryObject(const EntryRecord& entry) {
        QJsonArray slots;
        for (const std::uint16_t slot : entry.slots)
            slots.append(slot);
        return {{"cobId", static_cast<double>(entry.cobId)},
                {"index", entry.index},
                {"subIndex", entry.subIndex},
                {"nodeId", entry.nodeId},
                {"timeValue", static_cast<double>(entry.timeValue)},
                {"slots", slots},
                {"length", entry.length},
                {"mode", entry.mode},
                {"dataTimeOut", entry.dataTimeOut}};
    }

    // Reads from section_, which stays empty until etherCatSection sets it. This helper and the
    // section helpers below are only meaningful after that.
    std::uint32_t sectionValue(qsizetype offset, int width) const {
        return static_cast<std::uint32_t>(readLittleEndian(section_, offset, width));
    }

    // The section offset of device address `address`, when it lies inside the section.
    std::optional<qsizetype> sectionOffset(std::uint32_t address) const {
        // Done in qint64, so an address below the section start gives a negative offset instead of
        // wrapping. Address kEtherCatSectionAddress + 0x10 gives offset 0x10.
        const qint64 offset = qint64(address) - kEtherCatSectionAddress;
        if (offset < 0 || offset >= section_.size())
            return std::nullopt;
        return offset;
    }

    // The `size` bytes at device address `address`, when they lie inside the section.
    std::optional<QByteArrayView> sectionBytes(std::uint32_t address, qsizetype size) const {
        const std::optional<qsizetype> offset = sectionOffset(address);
        // The size is compared against the room left, so a huge size cannot overflow offset +
        // size. A size of 0 gives an empty view.
        if (!offset || size > section_.size() - *offset)
            return std::nullopt;
        return section_.sliced(*offset, size);
    }

    // The zero-ended text at device address `address`, when its end lies inside the section.
    std::optional<QString> sectionText(std::uint32_t address) const {
        const std::optional<qsizetype> offset = sectionOffset(address);
        if (!offset)
            return std::nullopt;
        const QByteArrayView rest = section_.sliced(*offset);
        // Without a zero byte before the section ends, the text has no end inside the section and
        // is refused. A zero right at the address gives an empty text.
        const qsizetype end = rest.indexOf('\0');
        if (end < 0)
            return std::nullopt;
        return QString::fromUtf8(rest.first(end));
    }

    // A header address that differs from the fixed layout is reported, but decoding still reads
    // from the fixed offsets, not from the stored address.
    void checkAddress(std::uint32_t stored, std::uint32_t expected, const QString& field) {
        if (stored != expected)
            outside(field, hexAddress(stored));
    }

    QJsonObject etherCatSection() {
        // Sets the view that every section helper reads. run calls this only when the fixed part
        // of the section is present.
        section_ = region_.sliced(kSectionOffset);
        using S = EtherCatSection;
        const std::uint32_t base = kEtherCatSectionAddress;
        checkAddress(sectionValue(S::kGroupTablesAddress, 4), base + S::kGroupTables,
                     QStringLiteral("ethercat.header.groupTablesAddress"));
        // The header fields are listed as stored, including the raw EEPROM bytes as uppercase hex.
        QJsonObject header{
            {"eepromConfiguration",
             QString::fromLatin1(section_.first(S::kEepromSize).toByteArray().toHex().toUpper())},
            {"nodeAddress", static_cast<double>(sectionValue(S::kNodeAddress, 2))},
            {"clearData", static_cast<double>(sectionValue(S::kClearData, 1))},
            {"revision", static_cast<double>(sectionValue(S::kRevision, 4))},
            {"groupTablesAddress", static_cast<double>(sectionValue(S::kGroupTablesAddress, 4))},
            {"variableCounts", numbers(section_, S::kVariableCounts, 2, 2)},
            {"recordAddresses", numbers(section_, S::kRecordAddresses, 2, 4)},
        };
        QJsonObject result{{"header", header}};
        // Directions 0 and 1 each have their own record address, variable count and group table.
        // Their variables and groups are decoded independently.
        for (int direction = 0; direction < 2; ++direction) {
            checkAddress(sectionValue(S::kRecordAddresses + 4 * direction, 4),
                         base + S::kRecords[direction],
                         QStringLiteral("ethercat.header.recordAddresses[%1]").arg(direction));
            result[QLatin1String(kDirectionNames[direction])] =
                QJsonObject{{"variables", variables(direction)}, {"groups", groups(direction)}};
        }
        return result;
    }

    QJsonArray variables(int direction) {
        using S = EtherCatSection;
        const QString path =
            QStringLiteral("ethercat.%1.variables").arg(kDirectionNames[direction]);
        // Counts are 16-bit values, one per direction, at kVariableCounts and kVariableCounts + 2.
        // A count above kMaxVariables is reported and clamped.
        int count = static_cast<int>(sectionValue(S::kVariableCounts + 2 * direction, 2));
        if (count > S::kMaxVariables) {
            outside(QStringLiteral("ethercat.header.variableCounts[%1]").arg(direction),
                    QString::number(count));
            count = S::kMaxVariables;
        }
        QJsonArray list;
        for (int k = 0; k < count; ++k) {
            // The records of a direction follow each other from its fixed start
            // S::kRecords[direction], kRecordSize bytes apart.
            const VariableRecord record =
                readRecord(section_.sliced(S::kRecords[direction] + k * S::kRecordSize));
            const QString field = QStringLiteral("%1[%2]").arg(path).arg(k);
            QJsonObject variable{
                {"type", record.type},
                {"typeName", typeName(record.type)},
                {"size", record.size},
                {"position", static_cast<double>(record.position)},
                {"bitStart", record.bitStart},
                {"group", record.groupIndex == kNoGroup ? QJsonValue()
                                                        : QJsonValue(double(record.groupIndex))},
            };
            // Every byte of the variable lies in its internal array.
            const qint64 positions =
                project::arrayPositions(project::typeWithCode(record.type), record.size);
            if (record.position + positions > device::kArraySize)
                outside(field + QLatin1String(".position"), QString::number(record.position));
            variable[QLatin1String("name")] = name(record, field);
            variable[QLatin1String("initialValue")] = initialValue(record, field);
            list.append(variable);
        }
        return list;
    }

    // A name of length 0 is the empty string. A name whose bytes leave the section is JSON null
    // plus a problem. The bytes need no end marker, since the length is stored.
    QJsonValue name(const VariableRecord& record, const QString& field) {
        if (record.nameLength == 0)
            return QString();
        const auto bytes = sectionBytes(record.nameAddress, record.nameLength);
        if (!bytes) {
            outside(field + QLatin1String(".name"), hexAddress(record.nameAddress));
            return {};
        }
        return QString::fromUtf8(*bytes);
    }

    QJsonValue initialValue(const VariableRecord& record, const QString& field) {
        // Address 0 means no initial value and gives null without a problem. Otherwise `size`
        // bytes are read and shown as uppercase hex.
        if (record.initialValueAddress == 0)
            return {};
        const auto bytes = sectionBytes(record.initialValueAddress, record.size);
        if (!bytes) {
            outside(field + QLatin1String(".initialValue"), hexAddress(record.initialValueAddress));
            return {};
        }
        return QString::fromLatin1(bytes->toByteArray().toHex().toUpper());
    }

    QJsonArray groups(int direction) {
        using S = EtherCatSection;
        // Group counts are single bytes, one per direction. A count above kMaxGroups is reported
        // and clamped.
        int count = static_cast<int>(sectionValue(S::kGroupCounts + direction, 1));
        const QString path = QStringLiteral("ethercat.%1.groups").arg(kDirectionNames[direction]);
        if (count > S::kMaxGroups) {
            outside(path, QString::number(count));
            count = S::kMaxGroups;
        }
        QJsonArray names;
        for (int i = 0; i < count; ++i) {
            // The group tables hold kMaxGroups address slots per direction, direction 0 first, 4
            // bytes each from kGroupTables. For example, group 2 of direction 1 is slot kMaxGroups
            // + 2.
            const std::uint32_t address =
                sectionValue(S::kGroupTables + 4 * (S::kMaxGroups * direction + i), 4);
            const std::optional<QString> text = sectionText(address);
            if (!text)
                outside(QStringLiteral("%1[%2]").arg(path).arg(i), hexAddress(address));
            // An unreadable name still takes its place as null, so array positions stay equal to
            // the group indices that variables refer to.
            names.append(text ? QJsonValue(*text) : QJsonValue());
        }
        return names;
    }

    QByteArrayView block_;
    QByteArrayView region_;
    qint64 blockSize_;
    qint64 regionSize_;
    // Empty until etherCatSection runs.
    QByteArrayView section_;
    Inspection inspection_;
};

}  // namespace

// A negative file size, such as the default -1, stands for the length of the bytes themselves.
Inspection inspectImage(const QByteArray& parameterBlock, const QByteArray& tableRegion,
                        qint64 blockFileSize, qint64 regionFileSize) {
    return Inspector(parameterBlock, tableRegion,
                     blockFileSize < 0 ? parameterBlock.size() : blockFileSize,
                     regionFileSize < 0 ? tableRegion.size() : regionFileSize)
        .run();
}

}  // namespace tessellor::image

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <vector>

#include "project/project_store.h"
#include "text/result.h"

namespace tessellor::image {

// One 32-byte entry of a CANopen table. An empty entry has every field 0 and every address slot
// 0xFFFF.
struct EntryRecord {
    std::uint32_t cobId = 0;
    std::uint16_t index = 0;
    std::uint8_t subIndex = 0;
    std::uint8_t nodeId = 0;
    std::uint32_t timeValue = 0;
    // Slot k holds the internal-array position of data byte k + 1 of the CAN frame.
    std::array<std::uint16_t, 8> slots = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                          0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    std::uint8_t length = 0;
    std::uint8_t mode = 0;
    std::uint16_t dataTimeOut = 0;
};

// The entry held by the 32 bytes at the start of `bytes`.
EntryRecord readEntry(QByteArrayView bytes);

inline constexpr int kCanOpenTableCount = 6;

// The six CANopen tables, in region order: SDO server read and write, SDO client read and write,
// PDO receive and transmit. Each lies in the region at its full capacity.
class CanOpenTables {
  public:
    static const std::array<int, kCanOpenTableCount> kCapacities;
    static constexpr qsizetype kRecordSize = 32;
    // Device address of each table (the region is loaded at 0x80000).
    static std::array<std::uint32_t, kCanOpenTableCount> deviceAddresses();

    // Reads the three CANopen files of the project; a missing file leaves its two tables empty.
    // A file that cannot be read, a section with more rows than its table holds, or a needed
    // attribute that is missing or not a number stops the compile with a message naming the
    // file, the section and, for a value, the row and the attribute.
    Status compile(const ProjectFiles& files);

    std::array<std::uint32_t, kCanOpenTableCount> counts() const;

    // Appends the six tables, every record of every table, used or empty.
    void serialize(QByteArray& region) const;

  private:
    std::array<std::vector<EntryRecord>, kCanOpenTableCount> tables_;
};

}  // namespace tessellor::image

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <pugixml.hpp>
#include <vector>

#include "image/image_layout.h"
#include "project/project_layouts.h"
#include "project/project_store.h"
#include "text/result.h"

namespace tessellor {
class RowSection;
}

namespace tessellor::image {

// One 32-byte variable record of the EtherCAT section. A vacant record is all zero but for its
// group index.
struct VariableRecord {
    std::uint8_t type = 0;
    std::uint8_t size = 0;
    std::uint8_t direction = 0;
    std::uint8_t bitStart = 0;
    std::uint32_t position = 0;
    std::uint32_t ordinal = 0;
    std::uint32_t groupIndex = 0xFFFFFFFF;
    std::uint32_t initialValueAddress = 0;
    std::uint32_t nameLength = 0;
    std::uint32_t nameAddress = 0;
};

// The record held by the 32 bytes at the start of `bytes`.
VariableRecord readRecord(QByteArrayView bytes);

// The EtherCAT section of the table region: a header, 256 variable records per direction, the
// group-name tables and counts, then the string area (variable names, group names, initial
// values). Every address in it is an absolute device address.
class EtherCatSection {
  public:
    static constexpr qsizetype kFixedSize = 16557;
    // The section follows the CANopen tables and may fill the rest of the table region.
    static constexpr qsizetype kCapacity = kTableRegionCapacity - kCanOpenRegionSize;
    static constexpr int kMaxVariables = project::kEtherCatSlaveFile.sections[0].capacity;
    static constexpr int kMaxGroups = project::kEtherCatSlaveGroupFile.sections[0].capacity;
    static constexpr int kEepromSize = 14;
    // Offsets inside the section.
    static constexpr qsizetype kNodeAddress = 14;
    static constexpr qsizetype kClearData = 16;
    static constexpr qsizetype kGroupTablesAddress = 20;
    static constexpr qsizetype kRevision = 24;
    static constexpr qsizetype kVariableCounts = 28;
    static constexpr qsizetype kRecordAddresses = 32;
    static constexpr std::uint32_t kRecords[] = {40, 8232};
    static constexpr qsizetype kRecordSize = 32;
    static constexpr std::uint32_t kGroupTables = 16424;
    static constexpr qsizetype kGroupCounts = 16552;
    static constexpr std::uint32_t kEmptyName = 16556;

    // The header values kept in ParGen.xml. An EEPROM configuration giving more than 14 bytes
    // stops the build with a message naming the file and the element.
    Status readParGen(pugi::xml_node root, const QString& path);

    // Reads the variable and group files of the project (a missing file gives no variables or
    // no groups) and lays out the section at device address `base`. Refuses, naming the file
    // and section, a file that cannot be read, more than 256 enabled variables or 16 named
    // groups in a direction, and a string area that would not fit the region.
    Status compile(const ProjectFiles& files, std::uint32_t base);

    // Appends the whole section.
    void serialize(QByteArray& region) const;

  private:
    using Direction = project::Direction;
    struct Group {
        QByteArray name;
        std::int64_t end;  // variables of this group and the ones before it
    };

    Status sizeNames(const RowSection& variables);
    Status readGroups(Direction direction, const RowSection& groups);
    Status placeVariables(Direction direction, const RowSection& variables);
    void placeGroupNames();
    std::uint32_t groupIndex(Direction direction, std::uint32_t ordinal) const;
    std::uint32_t stringAddress(qsizetype offset) const {
        return base_ + static_cast<std::uint32_t>(kFixedSize + offset);
    }

    QByteArray eeprom_ = QByteArray(kEepromSize, '\0');
    std::uint16_t nodeAddress_ = 0;
    std::uint8_t clearData_ = 0;
    std::uint32_t revision_ = 0;

    std::uint32_t base_ = 0;
    std::array<std::array<VariableRecord, kMaxVariables>, 2> records_;
    std::array<std::uint16_t, 2> counts_ = {};
    std::array<std::vector<Group>, 2> groups_;
    std::array<std::array<std::uint32_t, kMaxGroups>, 2> groupNameAddresses_ = {};
    qsizetype namesTotal_ = 0;
    QByteArray names_;
    QByteArray initialValues_;
};

}  // namespace tessellor::image

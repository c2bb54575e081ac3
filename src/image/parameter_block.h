#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <pugixml.hpp>

#include "image/image_layout.h"
#include "project/device_limits.h"
#include "project/general_parameters.h"

namespace tessellor::image {

// Field offsets of the parameter block, and the longest names it holds.
namespace block {
inline constexpr qsizetype kBitRate = 0x000;
inline constexpr qsizetype kIpAddress = 0x028;
inline constexpr qsizetype kSubnetMask = 0x02C;
inline constexpr qsizetype kGateway = 0x030;
inline constexpr qsizetype kSlaveName = 0x050;
inline constexpr qsizetype kNodeId = 0x09C;
inline constexpr qsizetype kCanOpenFlags = 0x0A0;
inline constexpr qsizetype kStartDelay = 0x0A4;
inline constexpr qsizetype kSdoTimeOut = 0x0A8;
inline constexpr qsizetype kTableCounts = 0x0AC;
inline constexpr qsizetype kTableAddresses = 0x0E0;
inline constexpr qsizetype kEthernetFlags = 0x4E8;
inline constexpr qsizetype kHostName = 0x514;
inline constexpr qsizetype kSecondaryDns = 0x53C;
inline constexpr qsizetype kPrimaryDns = 0x58C;
inline constexpr qsizetype kConfigurationVersion = 0x66C;
inline constexpr qsizetype kConfigurationVersionLength = 8;
inline constexpr qsizetype kSyncPeriod = 0x6AC;
inline constexpr qsizetype kEtherCatSection = 0x6F0;
inline constexpr qsizetype kBlockSum = kParameterBlockSize - 4;

using device::kHostNameLength;
using device::kSlaveNameLength;
}  // namespace block

// The parameter block (bank1.bin): 2048 bytes of fixed-position fields, little-endian,
// ending with the byte sum of everything before it.
class ParameterBlock {
  public:
    // The built-in defaults: what a project without ParGen.xml gets.
    ParameterBlock();

    // Fills the communication settings from the root of ParGen.xml. Each element is read on its
    // own; a missing one, or a number that the integer text rule refuses, takes its default.
    void readParGen(pugi::xml_node root);

    // The device addresses of the six CANopen tables and of the EtherCAT section.
    void storeTableAddresses(const std::array<std::uint32_t, 6>& canOpenTables,
                             std::uint32_t etherCatSection);
    void storeTableCounts(const std::array<std::uint32_t, 6>& counts);

    // Completes the block: the sum of the bytes before the sum field goes into the last four.
    void storeBlockSum();
    // The sum of the bytes of `bytes` before the sum field.
    static std::uint32_t blockSum(const QByteArray& bytes);

    const QByteArray& bytes() const { return bytes_; }

  private:
    void put(qsizetype offset, std::uint64_t value, int width) {
        putLittleEndian(bytes_, offset, value, width);
    }
    void putBytes(qsizetype offset, std::initializer_list<std::uint8_t> values);
    void putAddress(qsizetype offset, pugi::xml_node root, par_gen::Element first,
                    const std::array<int, 4>& defaults);
    void putName(qsizetype offset, const QString& name, int maxLength);

    QByteArray bytes_;
};

}  // namespace tessellor::image

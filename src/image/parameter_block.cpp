/*
 * Builds the 2048-byte parameter block field by field at fixed offsets. The constructor writes
 * built-in defaults, readParGen overwrites the communication settings from ParGen.xml, and
 * storeTableAddresses and storeTableCounts record where the tables went. storeBlockSum must come
 * last: any later write leaves a sum that the decoder reports as not matching. Every write goes
 * through put, little-endian and at most the given width.
 */
#include "image/parameter_block.h"

#include "app/xml_file.h"
#include "base/identity.h"
#include "base/integer_text.h"
#include "project/general_parameters.h"

namespace tessellor::image {
namespace {

using namespace block;

// The builder's own defaults for a ParGen.xml element that is missing or, for a number, not
// one. They are not the editor's: the IP address, the bit rate and the start delay differ.
namespace defaults {
constexpr std::array<int, 4> kPrimaryDns{8, 8, 8, 8};
constexpr std::array<int, 4> kSecondaryDns{8, 8, 4, 4};
constexpr std::array<int, 4> kIpAddress{192, 168, 0, 10};
constexpr std::array<int, 4> kSubnetMask{255, 255, 255, 0};
constexpr std::array<int, 4> kGateway{192, 168, 0, 1};
constexpr char kSlaveName[] = "devicename1";
constexpr std::int32_t kNodeId = 1;
constexpr std::int32_t kBitRatePosition = 8;
constexpr std::int32_t kStartDelaySeconds = 10;
constexpr std::int32_t kSdoTimeOut = 10000;
constexpr std::int32_t kSyncTimeMs = 1000;
}  // namespace defaults

// Bit rate in bit/s of each position of the bit-rate list; any other position gives 1 Mbit/s.
std::uint32_t bitRate(std::int32_t position) {
    // Position 8, the default, is 1 Mbit/s and position 5 is 250 kbit/s. A negative position, or
    // one of 9 or more, also gives 1 Mbit/s.
    constexpr std::uint32_t kRates[] = {10000,  20000,  50000,  100000, 125000,
                                        250000, 500000, 800000, 1000000};
    return position >= 0 && position < std::ssize(kRates) ? kRates[position] : 1000000;
}

}  // namespace

ParameterBlock::ParameterBlock() : bytes_(kParameterBlockSize, '\0') {
    put(kBitRate, 250000, 4);
    put(0x004, 250000, 4);
    put(0x00C, 9600, 4);
    putBytes(kIpAddress, {192, 168, 2, 205});
    putBytes(kSubnetMask, {255, 255, 255, 0});
    putBytes(kGateway, {255, 255, 255, 255});
    put(0x034, 10000, 2);
    put(0x036, 10001, 2);
    put(0x038, 10001, 2);
    putBytes(0x1B4, {8, 8, 8, 8, 8, 8, 8, 8});
}

void ParameterBlock::readParGen(pugi::xml_node root) {
    namespace e = par_gen;
    const auto text = [root](e::Element element, const char* fallback = "") {
        return xml::childText(root, e::elementName(element), QString::fromUtf8(fallback));
    };
    const auto number = [&text](e::Element element, std::int32_t fallback) {
        return static_cast<std::uint32_t>(readInt32Or(text(element), fallback));
    };
    // Only the exact text "1" sets a flag; "true" or "2" give 0.
    const auto flag = [&text](e::Element element) { return text(element) == u"1" ? 1u : 0u; };

    bytes_.replace(kConfigurationVersion, 5, QByteArray(identity::kSoftwareVersion));
    putName(kHostName, text(e::kDeviceName), kHostNameLength);
    // Cable DHCP is bit 0 and Wi-Fi DHCP is bit 1, as the decoder reads them.
    put(kEthernetFlags, flag(e::kDhcpCable) | flag(e::kDhcpWiFi) << 1, 2);
    // Without DNS enabled, both DNS fields keep what the block already holds, which is zeros for a
    // block fresh from the constructor.
    if (flag(e::kEnableDns)) {
        putAddress(kPrimaryDns, root, e::kPrimaryDns1, defaults::kPrimaryDns);
        putAddress(kSecondaryDns, root, e::kSecondaryDns1, defaults::kSecondaryDns);
    }
    putName(kSlaveName, text(e::kSlaveName, defaults::kSlaveName), kSlaveNameLength);
    putAddress(kIpAddress, root, e::kIp1, defaults::kIpAddress);
    putAddress(kSubnetMask, root, e::kSubnetMask1, defaults::kSubnetMask);
    if (flag(e::kEnableGateway)) {
        putAddress(kGateway, root, e::kGateway1, defaults::kGateway);
    } else {
        putBytes(kGateway, {255, 255, 255, 255});
    }
    put(kNodeId, number(e::kNodeId, defaults::kNodeId), 4);
    put(kBitRate, bitRate(readInt32Or(text(e::kBitRate), defaults::kBitRatePosition)), 4);
    put(kCanOpenFlags,
        flag(e::kSetOperational) | flag(e::kNetworkStart) << 1 | flag(e::kSyncEnable) << 2, 4);
    // Stored in milliseconds, so the default of 10 s becomes 10000. The sync time is likewise
    // stored in microseconds, so 1000 ms becomes 1000000.
    put(kStartDelay, number(e::kStartDelay, defaults::kStartDelaySeconds) * 1000u, 4);
    put(kSdoTimeOut, number(e::kSdoTimeOut, defaults::kSdoTimeOut), 4);
    put(kSyncPeriod, number(e::kSyncTime, defaults::kSyncTimeMs) * 1000u, 4);
}

void ParameterBlock::storeTableAddresses(const std::array<std::uint32_t, 6>& canOpenTables,
                                         std::uint32_t etherCatSection) {
    for (size_t i = 0; i < canOpenTables.size(); ++i)
        put(kTableAddresses + 4 * static_cast<qsizetype>(i), canOpenTables[i], 4);
    put(kEtherCatSection, etherCatSection, 4);
}

void ParameterBlock::storeTableCounts(const std::array<std::uint32_t, 6>& counts) {
    for (size_t i = 0; i < counts.size(); ++i)
        put(kTableCounts + 4 * static_cast<qsizetype>(i), counts[i], 4);
}

void ParameterBlock::storeBlockSum() {
    put(kBlockSum, blockSum(bytes_), 4);
}

std::uint32_t ParameterBlock::blockSum(const QByteArray& bytes) {
    std::uint32_t sum = 0;
    // Adds the 2044 bytes before the sum field as unsigned values. The total is at most 2044 × 255
    // = 521220, so the 32-bit sum never wraps. `bytes` must hold at least kBlockSum bytes.
    for (qsizetype i = 0; i < kBlockSum; ++i)
        sum += static_cast<std::uint8_t>(bytes[i]);
    return sum;
}

void ParameterBlock::putBytes(qsizetype offset, std::initializer_list<std::uint8_t> values) {
    for (const std::uint8_t value : values)
        put(offset++, value, 1);
}

// The four address bytes from element `first` on, each keeping its low 8 bits.
void ParameterBlock::putAddress(qsizetype offset, pugi::xml_node root, par_gen::Element first,
                                const std::array<int, 4>& defaults) {
    for (int i = 0; i < 4; ++i) {
        const char* name = par_gen::elementName(par_gen::addressByte(first, i));
        // A one-byte put keeps the low 8 bits, so a value of 300 is stored as 44.
        put(offset + i, readInt32Or(xml::childText(root, name), defaults[i]), 1);
    }
}

// The first `maxLength` UTF-16 code units of `name`, each stored as its low 8 bits; the rest of
// the field keeps its zero bytes.
void ParameterBlock::putName(qsizetype offset, const QString& name, int maxLength) {
    const QString kept = name.left(maxLength);
    for (qsizetype i = 0; i < kept.size(); ++i)
        put(offset + i, kept[i].unicode(), 1);
}

}  // namespace tessellor::image

#include "image/parameter_block.h"

#include "app/identity.h"
#include "app/integer_text.h"
#include "app/xml_file.h"

namespace tessellor::image {
namespace {

using namespace block;

// Bit rate in bit/s of each position of the bit-rate list; any other position gives 1 Mbit/s.
std::uint32_t bitRate(std::int32_t position) {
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
    const auto text = [root](const char* name, const char* fallback = "") {
        return xml::childText(root, name, QString::fromUtf8(fallback));
    };
    const auto number = [&text](const char* name, std::int32_t fallback) {
        return static_cast<std::uint32_t>(readInt32Or(text(name), fallback));
    };
    const auto flag = [&text](const char* name) { return text(name) == u"1" ? 1u : 0u; };

    bytes_.replace(kConfigurationVersion, 5, identity::kSoftwareVersion);
    putName(kHostName, text("Eth_Conn_Device_Name"), kHostNameLength);
    put(kEthernetFlags, flag("Eth_Conn_DHCP_Cable") | flag("Eth_Conn_DHCP_WiFi") << 1, 2);
    if (flag("Eth_Conn_Enable_DNS")) {
        putAddress(kPrimaryDns, root, "Eth_Conn_Primary_DNS", {8, 8, 8, 8});
        putAddress(kSecondaryDns, root, "Eth_Conn_Secondary_DNS", {8, 8, 4, 4});
    }
    putName(kSlaveName, text("EtherCAT_Slave_Name", "devicename1"), kSlaveNameLength);
    putAddress(kIpAddress, root, "Ethernet_IP", {192, 168, 0, 10});
    putAddress(kSubnetMask, root, "Ethernet_SM", {255, 255, 255, 0});
    if (flag("Ethernet_EN_GAT")) {
        putAddress(kGateway, root, "Ethernet_GAT", {192, 168, 0, 1});
    } else {
        putBytes(kGateway, {255, 255, 255, 255});
    }
    put(kNodeId, number("CANopen_IDDev", 1), 4);
    put(kBitRate, bitRate(readInt32Or(text("CANopen_BAUDRATE"), 8)), 4);
    put(kCanOpenFlags,
        flag("CANopen_Set_Operational") | flag("CANopen_Network_Start") << 1 |
            flag("CANopen_Sync_Enable") << 2,
        4);
    put(kStartDelay, number("CANopen_Delay", 10) * 1000u, 4);
    put(kSdoTimeOut, number("CANopen_SDO_TimeOut", 10000), 4);
    put(kSyncPeriod, number("CANopen_Sync_Time", 1000) * 1000u, 4);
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
    for (qsizetype i = 0; i < kBlockSum; ++i)
        sum += static_cast<std::uint8_t>(bytes[i]);
    return sum;
}

void ParameterBlock::putBytes(qsizetype offset, std::initializer_list<std::uint8_t> values) {
    for (const std::uint8_t value : values)
        put(offset++, value, 1);
}

// Four address bytes from the elements prefix + "1" to prefix + "4", each keeping its low 8 bits.
void ParameterBlock::putAddress(qsizetype offset, pugi::xml_node root, const char* elementPrefix,
                                const std::array<int, 4>& defaults) {
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = QByteArray(elementPrefix) + QByteArray::number(i + 1);
        put(offset + i, readInt32Or(xml::childText(root, name.constData()), defaults[i]), 1);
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

#include <QString>
#include <utility>
#include <vector>

#include "base/identity.h"
#include "image/image_test_support.h"
#include "support/own_version.h"

namespace tessellor::image::testing {
namespace {

using Elements = std::vector<std::pair<const char*, QString>>;

// The ParGen.xml that the general parameters dialog writes with its defaults.
Elements dialogDefaults() {
    // The order of this list is the order of the elements in the written XML.
    return {{"Eth_Conn_Device_Name", ""},
            {"Eth_Conn_DHCP_Cable", "0"},
            {"Eth_Conn_DHCP_WiFi", "0"},
            {"Eth_Conn_Enable_DNS", "0"},
            {"Eth_Conn_Primary_DNS1", "8"},
            {"Eth_Conn_Primary_DNS2", "8"},
            {"Eth_Conn_Primary_DNS3", "8"},
            {"Eth_Conn_Primary_DNS4", "8"},
            {"Eth_Conn_Secondary_DNS1", "8"},
            {"Eth_Conn_Secondary_DNS2", "8"},
            {"Eth_Conn_Secondary_DNS3", "4"},
            {"Eth_Conn_Secondary_DNS4", "4"},
            {"EtherCAT_Slave_Revision_Number", "0"},
            {"EtherCAT_Slave_Name", "devicename1"},
            {"EtherCAT_Slave_Node_Address", "1"},
            {"EtherCAT_Slave_Clear_Data", "0"},
            {"CANopen_IDDev", "1"},
            {"CANopen_BAUDRATE", "5"},
            {"CANopen_Set_Operational", "0"},
            {"CANopen_Network_Start", "0"},
            {"CANopen_Delay", "0"},
            {"CANopen_SDO_TimeOut", "10000"},
            {"CANopen_Sync_Enable", "0"},
            {"CANopen_Sync_Time", "1000"},
            {"Ethernet_IP1", "192"},
            {"Ethernet_IP2", "168"},
            {"Ethernet_IP3", "0"},
            {"Ethernet_IP4", "5"},
            {"Ethernet_SM1", "255"},
            {"Ethernet_SM2", "255"},
            {"Ethernet_SM3", "255"},
            {"Ethernet_SM4", "0"},
            {"Ethernet_GAT1", "192"},
            {"Ethernet_GAT2", "168"},
            {"Ethernet_GAT3", "0"},
            {"Ethernet_GAT4", "1"},
            {"Ethernet_EN_GAT", "0"}};
}

// `elements` with the given ones replaced (or added at the end).
Elements with(Elements elements, const Elements& changes) {
    for (const auto& [name, text] : changes) {
        // The name is wrapped in QByteArray so the texts are compared; comparing two const char*
        // directly would compare pointers.
        auto found = std::find_if(elements.begin(), elements.end(),
                                  [&](const auto& e) { return QByteArray(e.first) == name; });
        if (found != elements.end())
            found->second = text;
        else
            elements.emplace_back(name, text);
    }
    return elements;
}

QByteArray parGen(const Elements& elements) {
    QByteArray xml = "<Par_Gen>";
    for (const auto& [name, text] : elements)
        xml += '<' + QByteArray(name) + '>' + text.toHtmlEscaped().toUtf8() + "</" + name + '>';
    return xml + "</Par_Gen>" + tessellor::testing::kVersionComment;
}

QByteArray blockFor(const Elements& elements) {
    ProjectFolder project;
    project.write("ParGen.xml", parGen(elements));
    // A refused build has already failed the test through build(), and the block is then empty.
    return build(project).parameterBlock;
}

QByteArray ipAt(const QByteArray& block, qsizetype offset) {
    return block.mid(offset, 4);
}

TEST(ParameterBlock, EmptyProjectKeepsBuiltInDefaults) {
    ProjectFolder project;
    const DeviceImage image = build(project);
    const QByteArray& block = image.parameterBlock;

    // The last four bytes, 0x7FC to 0x7FF, hold the block sum, so it is not counted in itself.
    ASSERT_EQ(block.size(), 2048);
    // 0x0000118A read little-endian is 4490.
    EXPECT_EQ(block.mid(0x7FC), hex("8A110000"));  // block sum 4490
    // The table region is the 0xE000 bytes before the EtherCAT section (kSection) plus 16557 more.
    EXPECT_EQ(image.tableRegion.size(), 57344 + 16557);
    EXPECT_EQ(value(block, 0x000, 4), 250000u);
    EXPECT_EQ(value(block, 0x004, 4), 250000u);
    EXPECT_EQ(value(block, 0x00C, 4), 9600u);
    EXPECT_EQ(block.mid(0x028, 12), hex("C0A802CD FFFFFF00 FFFFFFFF"));
    // Three 16-bit little-endian values: 0x2710 = 10000, then 0x2711 = 10001 twice.
    EXPECT_EQ(block.mid(0x034, 6), hex("1027 1127 1127"));
    EXPECT_EQ(block.mid(0x1B4, 8), QByteArray(8, '\x08'));
    EXPECT_EQ(value(block, 0x09C, 4), 0u);
    EXPECT_EQ(block.mid(0x0AC, 24), QByteArray(24, '\0'));  // no table entries
    // Six little-endian 32-bit addresses: 0x80000, 0x84000, 0x88000, 0x8A000, 0x8C000 and 0x8D000.
    EXPECT_EQ(block.mid(0x0E0, 24), hex("00000800 00400800 00800800 00A00800 00C00800 00D00800"));
    // 0x8E000 is kBase, which is 0x80000 plus kSection.
    EXPECT_EQ(value(block, 0x6F0, 4), 0x8E000u);
    EXPECT_EQ(block.mid(0x66C, 8), QByteArray(8, '\0'));  // no configuration version
}

TEST(ParameterBlock, DialogDefaultsGiveTheDocumentedBlock) {
    const QByteArray block = blockFor(dialogDefaults());

    // The block sum: 5579 for all but the program's version, plus the version's bytes
    // (5823 for 1.005).
    quint32 sum = 5579;
    // The cast to quint8 keeps a byte above 0x7F from adding a negative value.
    for (const char byte : QByteArray(identity::kSoftwareVersion))
        sum += quint8(byte);
    EXPECT_EQ(value(block, 0x7FC, 4), sum);
    // Ethernet_IP1 to IP4 (192, 168, 0, 5) are stored first octet first.
    EXPECT_EQ(ipAt(block, 0x028), hex("C0A80005"));
    EXPECT_EQ(ipAt(block, 0x02C), hex("FFFFFF00"));
    EXPECT_EQ(ipAt(block, 0x030), hex("FFFFFFFF"));
    // CANopen_BAUDRATE "5" selects 250000 bit/s.
    EXPECT_EQ(value(block, 0x000, 4), 250000u);
    EXPECT_EQ(value(block, 0x09C, 4), 1u);
    EXPECT_EQ(value(block, 0x0A4, 4), 0u);
    // The SDO timeout is stored unscaled, while the delay (0x0A4) and sync time (0x6AC) are
    // multiplied by 1000, so 1000 gives 1000000.
    EXPECT_EQ(value(block, 0x0A8, 4), 10000u);
    EXPECT_EQ(value(block, 0x6AC, 4), 1000000u);
    // The EtherCAT slave name fills a 16-byte field padded with NULs.
    EXPECT_EQ(block.mid(0x050, 16), QByteArray("devicename1").leftJustified(16, '\0'));
    EXPECT_EQ(block.mid(0x66C, 8), QByteArray(identity::kSoftwareVersion).leftJustified(8, '\0'));
    // Both DNS addresses stay zero because Eth_Conn_Enable_DNS is "0".
    EXPECT_EQ(ipAt(block, 0x53C), QByteArray(4, '\0'));
    EXPECT_EQ(ipAt(block, 0x58C), QByteArray(4, '\0'));
}

// A ParGen.xml without elements, or one that does not begin with an element, gives every
// element the image builder's own default.
TEST(ParameterBlock, MissingElementsTakeTheBuilderDefaults) {
    for (const QByteArray& xml :
         {QByteArray("<Par_Gen/>"), QByteArray("<Par_Gen><CANopen_IDDev>x</CANopen_IDDev>"
                                               "</Par_Gen>")}) {
        ProjectFolder project;
        project.write("ParGen.xml", xml);
        const QByteArray block = build(project).parameterBlock;
        EXPECT_EQ(ipAt(block, 0x028), hex("C0A8000A")) << xml.constData();
        EXPECT_EQ(ipAt(block, 0x030), hex("FFFFFFFF"));
        EXPECT_EQ(value(block, 0x000, 4), 1000000u);
        EXPECT_EQ(value(block, 0x09C, 4), 1u);
        EXPECT_EQ(value(block, 0x0A4, 4), 10000u);
        EXPECT_EQ(value(block, 0x0A8, 4), 10000u);
        EXPECT_EQ(value(block, 0x6AC, 4), 1000000u);
        // Eleven name bytes plus the terminating NUL.
        EXPECT_EQ(block.mid(0x050, 12), QByteArray("devicename1").append('\0'));
        // The six-byte comparison holds only while the version text has five characters.
        EXPECT_EQ(block.mid(0x66C, 6), QByteArray(identity::kSoftwareVersion).append('\0'));
    }
}

// Pairs the CANopen_BAUDRATE text with the bit rate expected at offset 0.
struct BitRateCase {
    const char* text;
    std::uint32_t bitsPerSecond;
};

void PrintTo(const BitRateCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class BitRate : public ::testing::TestWithParam<BitRateCase> {};

TEST_P(BitRate, FollowsTheListPosition) {
    const QByteArray block =
        blockFor(with(dialogDefaults(), {{"CANopen_BAUDRATE", GetParam().text}}));
    EXPECT_EQ(value(block, 0x000, 4), GetParam().bitsPerSecond);
}

// The text is read as a position in a rate list. Positions 0 to 8 map to rates, and 9, a negative
// number or a non-number all fall back to 1000000.
INSTANTIATE_TEST_SUITE_P(Positions, BitRate,
                         ::testing::Values(BitRateCase{"0", 10000}, BitRateCase{"4", 125000},
                                           BitRateCase{"7", 800000}, BitRateCase{"8", 1000000},
                                           BitRateCase{"9", 1000000}, BitRateCase{"-1", 1000000},
                                           BitRateCase{"fast", 1000000}));

TEST(ParameterBlock, GatewayAndDnsOnlyWhenEnabled) {
    const Elements addresses = {{"Ethernet_GAT1", "10"},          {"Ethernet_GAT2", "0"},
                                {"Ethernet_GAT3", "0"},           {"Ethernet_GAT4", "1"},
                                {"Eth_Conn_Primary_DNS1", "1"},   {"Eth_Conn_Primary_DNS2", "2"},
                                {"Eth_Conn_Primary_DNS3", "3"},   {"Eth_Conn_Primary_DNS4", "4"},
                                {"Eth_Conn_Secondary_DNS1", "5"}, {"Eth_Conn_Secondary_DNS2", "6"},
                                {"Eth_Conn_Secondary_DNS3", "7"}, {"Eth_Conn_Secondary_DNS4", "8"}};
    const Elements base = with(dialogDefaults(), addresses);

    const QByteArray off =
        blockFor(with(base, {{"Ethernet_EN_GAT", "0"}, {"Eth_Conn_Enable_DNS", "0"}}));
    // With the gateway disabled, the gateway field holds FFFFFFFF instead of the configured
    // 10.0.0.1.
    EXPECT_EQ(ipAt(off, 0x030), hex("FFFFFFFF"));
    EXPECT_EQ(ipAt(off, 0x58C), QByteArray(4, '\0'));
    EXPECT_EQ(ipAt(off, 0x53C), QByteArray(4, '\0'));

    // Only the exact text "1" sets a flag.
    const QByteArray notExact =
        blockFor(with(base, {{"Ethernet_EN_GAT", " 1"}, {"Eth_Conn_Enable_DNS", "true"}}));
    // A leading space is enough to leave the gateway disabled.
    EXPECT_EQ(ipAt(notExact, 0x030), hex("FFFFFFFF"));
    EXPECT_EQ(ipAt(notExact, 0x58C), QByteArray(4, '\0'));

    const QByteArray on =
        blockFor(with(base, {{"Ethernet_EN_GAT", "1"}, {"Eth_Conn_Enable_DNS", "1"}}));
    EXPECT_EQ(ipAt(on, 0x030), hex("0A000001"));
    // The primary DNS goes to 0x58C and the secondary to 0x53C.
    EXPECT_EQ(ipAt(on, 0x58C), hex("01020304"));
    EXPECT_EQ(ipAt(on, 0x53C), hex("05060708"));
}

TEST(ParameterBlock, NamesAreCutAndKeepTheLowByteOfEachCodeUnit) {
    const QByteArray block =
        blockFor(with(dialogDefaults(), {{"EtherCAT_Slave_Name", "ABCDEFGHIJKLMNOPQRST"},
                                         {"Eth_Conn_Device_Name", QString(40, u'h')},
                                         {"EtherCAT_Slave_Revision_Number", "1"}}));
    // Twenty characters are cut to 15 plus a NUL in the 16-byte slave-name field.
    EXPECT_EQ(block.mid(0x050, 16), QByteArray("ABCDEFGHIJKLMNO").append('\0'));
    // The 40-character device name is cut to 31 plus a NUL in its 32-byte field at 0x514.
    EXPECT_EQ(block.mid(0x514, 32), QByteArray(31, 'h').append('\0'));

    const QByteArray polish = blockFor(with(
        dialogDefaults(), {{"EtherCAT_Slave_Name", QString::fromUtf16(u"\u0141\u00F3d\u017A")}}));
    // U+0141, U+00F3, 'd' and U+017A keep their low bytes 41 F3 64 7A, followed by a NUL.
    EXPECT_EQ(polish.mid(0x050, 5), hex("41F3647A00"));
}

TEST(ParameterBlock, NumbersAreScaledAndKeptInTheirWidth) {
    const QByteArray block = blockFor(with(dialogDefaults(), {{"CANopen_Delay", "5"},
                                                              {"CANopen_Sync_Time", "20"},
                                                              {"CANopen_SDO_TimeOut", "0x10"},
                                                              {"CANopen_IDDev", "-2"},
                                                              {"Ethernet_IP1", "-1"},
                                                              {"Ethernet_IP2", "300"},
                                                              {"Ethernet_IP3", "x"},
                                                              {"CANopen_Set_Operational", "1"},
                                                              {"CANopen_Sync_Enable", "1"},
                                                              {"Eth_Conn_DHCP_Cable", "1"},
                                                              {"Eth_Conn_DHCP_WiFi", "1"}}));
    EXPECT_EQ(value(block, 0x0A4, 4), 5000u);
    EXPECT_EQ(value(block, 0x6AC, 4), 20000u);
    // The "0x" prefix is accepted, so "0x10" is 16.
    EXPECT_EQ(value(block, 0x0A8, 4), 16u);
    // -2 is kept as its 32-bit two's complement.
    EXPECT_EQ(value(block, 0x09C, 4), 0xFFFFFFFEu);
    // IP2 "300" keeps its low byte: 300 - 256 = 44 = 0x2C.
    EXPECT_EQ(ipAt(block, 0x028), hex("FF2C0005"));  // -1, 300, not a number: default 0, 5
    // Set_Operational and Sync_Enable between them set bits 0 and 2 of the 32-bit flags at 0x0A0.
    EXPECT_EQ(value(block, 0x0A0, 4), 0b101u);
    // The two DHCP flags set bits 0 and 1 of the 16-bit value at 0x4E8.
    EXPECT_EQ(value(block, 0x4E8, 2), 0b11u);

    // Products wrap at 2^32.
    const QByteArray wrapped = blockFor(with(dialogDefaults(), {{"CANopen_Delay", "-1"}}));
    // -1 times 1000 is -1000, which wraps to 2^32 - 1000.
    EXPECT_EQ(value(wrapped, 0x0A4, 4), 0x100000000u - 1000u);
}

TEST(ParameterBlock, BlockSumFollowsEveryByteButItself) {
    const QByteArray one = blockFor(with(dialogDefaults(), {{"Ethernet_IP4", "5"}}));
    const QByteArray two = blockFor(with(dialogDefaults(), {{"Ethernet_IP4", "25"}}));
    // The one changed byte goes from 5 to 25, so the sum rises by exactly 20.
    EXPECT_EQ(value(two, 0x7FC, 4) - value(one, 0x7FC, 4), 20u);
    std::uint32_t sum = 0;
    // Sums every byte before the sum field, as unsigned bytes.
    for (qsizetype i = 0; i < 0x7FC; ++i)
        sum += static_cast<std::uint8_t>(two[i]);
    EXPECT_EQ(value(two, 0x7FC, 4), sum);
}

TEST(ParameterBlock, UnreadableParGenStopsTheBuild) {
    ProjectFolder project;
    // CANopen_IDDev is never closed, so the XML cannot be parsed; the refusal must name the file's
    // path.
    project.write("ParGen.xml", "<Par_Gen><CANopen_IDDev>1</Par_Gen>");
    const QString message = refusal(project);
    EXPECT_TRUE(message.contains(project.filePath("ParGen.xml"))) << message.toStdString();
}

}  // namespace
}  // namespace tessellor::image::testing

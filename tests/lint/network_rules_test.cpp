/*
 * Tests the network rules, which compare the converter's PDO and SDO files and its ParGen.xml
 * against the device files listed in CANopen_Network.xml. Network holds the row attributes of a
 * project whose rows all agree with its devices. A test changes one field, and write then lays the
 * files into a fresh ProjectFolder before networkFindings runs. When the network file is missing,
 * no check runs.
 */
#include "lint/network_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include "lint/rules.h"
#include "project/network_file.h"
#include "support/general_parameters_file.h"
#include "support/project_folder.h"

#include "support/fixture_file.h"
#include "support/qt_printers.h"

namespace tessellor::lint {
namespace {

// Each attribute string becomes a self-closing row element inside the named section; an empty list
// still gives the section's open and close tags.
QByteArray rows(const char* section, const QStringList& attributes) {
    QByteArray text = QByteArray("<") + section + '>';
    for (const QString& row : attributes)
        text += "<row " + row.toUtf8() + "/>";
    return text + "</" + section + '>';
}

// A network of two drives (nodes 2 and 3) and an I/O module (node 5) that the converter (node 1,
// 250K) talks to as their files say: each drive's first Transmit PDO (7 bytes) and the module's
// (3 bytes) received, the module's Receive PDO (2 bytes) sent, drive 1's statusword read and
// controlword written.
struct Network {
    // Starts from the shared default general parameters; cases replace single entries through
    // edited.
    QByteArray parGen = testing::kDefaultParGen;
    QStringList receive = {R"(COB-ID="0x182" Dimension="7")", R"(COB-ID="0x183" Dimension="7")",
                           R"(COB-ID="0x185" Dimension="3")"};
    QStringList transmit = {R"(COB-ID="0x205" Dimension="2")"};
    // The default read and write address sub-index 0 of node 2 with 2 bytes, the size the drive
    // file gives, so neither raises a finding until a case changes it.
    QStringList reads = {R"(Device_ID="2" Index="0x6041" SubIndex="0" NByte="2")"};
    QStringList writes = {R"(Device_ID="2" Index="0x6040" SubIndex="0" NByte="2")"};

    void write(const testing::ProjectFolder& project) const {
        project.write("ParGen.xml", parGen);
        project.write("PDO_CANopen.xml", "<PDO_CANopen>" + rows("Receive_PDO", receive) +
                                             rows("Transmit_PDO", transmit) + "</PDO_CANopen>");
        project.write("SDO_Client_CANopen.xml", "<SDO_Client_CANopen>" + rows("SDO_Read", reads) +
                                                    rows("SDO_Write", writes) +
                                                    "</SDO_Client_CANopen>");
        // Both drives share one device file's bytes, so nodes 2 and 3 map the same PDOs and differ
        // only in the COB-IDs that follow from their node IDs.
        const QByteArray drive = testing::fixtureBytes("eds_drive_d12.eds");
        project.write(
            "CANopen_Network.xml",
            networkBytes({{2, "D1", "drive.eds", drive},
                          {3, "D2", "drive.eds", drive},
                          {5, "IO", "io.eds", testing::fixtureBytes("eds_io_module_m8.eds")}}));
    }
};

TEST(NetworkRules, EachMismatchWithADeviceGivesExactlyItsWarning) {
    // A null rule means the case expects no finding at all; otherwise it expects exactly one
    // finding of that rule whose message contains words.
    const struct {
        const char* fault;
        std::function<void(Network&)> make;
        const char* rule;
        const char* words;  // in the message
    } cases[] = {
        {"none", [](Network&) {}, nullptr, ""},
        {"a PDO one byte short",
         [](Network& n) { n.receive[0] = R"(COB-ID="0x182" Dimension="6")"; },
         rules::kNetworkPdoLength,
         "the COB-ID 0x182 carries 6 bytes, but D1 (node 2) TPDO1 maps 7 bytes"},
        // The drive's file disables its TPDO2 by default; the device's DCF enables it.
        {"a frame of a PDO the file disables",
         [](Network& n) { n.receive << R"(COB-ID="0x282" Dimension="8")"; },
         rules::kNetworkPdoLength,
         "the COB-ID 0x282 carries 8 bytes, but D1 (node 2) TPDO2 maps 9 bytes"},
        {"a COB-ID nobody sends",
         [](Network& n) { n.receive[2] = R"(COB-ID="0x190" Dimension="3")"; },
         rules::kNetworkPdoNoSender, "the COB-ID 0x190 is sent by no device of the network"},
        {"a sent frame of another length",
         [](Network& n) { n.transmit[0] = R"(COB-ID="0x205" Dimension="1")"; },
         rules::kNetworkPdoLength, "IO (node 5) RPDO1 maps 2 bytes"},
        {"two nodes on one COB-ID",
         [](Network& n) { n.transmit << R"(COB-ID="0x183" Dimension="7")"; },
         rules::kNetworkCobIdTwoSenders,
         "the COB-ID 0x183 is sent by the converter Transmit PDO row 2 and by D2 (node 3) TPDO1"},
        {"the converter's node ID on a device",
         [](Network& n) {
             // Setting the converter's own node ID to 3 puts it on D2's node, which the rule
             // reports against that device.
             n.parGen = testing::edited(n.parGen, {{"CANopen_IDDev", "3"}});
         },
         rules::kNetworkNodeTwice, "the device D2 (node 3) has the converter's own node ID"},
        {"an SDO write to a read-only object",
         [](Network& n) { n.writes[0] = R"(Device_ID="2" Index="0x6041" SubIndex="0" NByte="2")"; },
         rules::kNetworkSdoAccess, "the object 0x6041:00 of D1 (node 2) cannot be written"},
        {"an SDO request of another size",
         [](Network& n) { n.reads[0] = R"(Device_ID="2" Index="0x6041" SubIndex="0" NByte="4")"; },
         rules::kNetworkSdoSize, "holds 2 bytes; the request carries 4"},
        {"an object the device does not have",
         [](Network& n) { n.reads[0] = R"(Device_ID="3" Index="0x6064" SubIndex="0" NByte="4")"; },
         rules::kNetworkSdoObject, "the object 0x6064:00 of D2 (node 3) is not in its device file"},
        {"a bit rate a device does not support",
         [](Network& n) {
             // The expected message reads the stored entry 7 as 800K, a rate the I/O module does
             // not support.
             n.parGen = testing::edited(n.parGen, {{"CANopen_BAUDRATE", "7"}});
         },
         rules::kNetworkBitRate,
         "the device IO (node 5) does not support the converter's bit rate 800K"},
    };
    // Each case starts from a fresh folder and a default Network, so one case's edit never reaches
    // the next; SCOPED_TRACE names the case in any failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        testing::ProjectFolder project;
        Network network;
        c.make(network);
        network.write(project);
        const Findings findings = networkFindings(project.files());
        // For the clean case every finding is a failure, printed with its message so the
        // unexpected rule can be seen.
        if (!c.rule) {
            for (const Finding& finding : findings)
                ADD_FAILURE() << finding.message.render().toStdString();
            continue;
        }
        // ASSERT_EQ returns from the whole test, so a count mismatch also skips every case after
        // this one.
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_STREQ(findings[0].rule, c.rule);
        // This is a substring match, so the message may say more than words holds.
        EXPECT_TRUE(findings[0].message.render().contains(QString::fromUtf8(c.words)))
            << findings[0].message.render().toStdString();
    }
}

TEST(NetworkRules, AProjectWithoutDevicesIsNotChecked) {
    testing::ProjectFolder project;
    Network network;
    // A receive COB-ID that no device sends would give a no-sender finding if the network were
    // read.
    network.receive = {R"(COB-ID="0x190" Dimension="3")"};
    network.write(project);
    // Only the network file is removed after write, so the empty result comes from the missing
    // device list alone.
    QFile::remove(project.filePath("CANopen_Network.xml"));
    EXPECT_TRUE(networkFindings(project.files()).empty());
}

}  // namespace
}  // namespace tessellor::lint

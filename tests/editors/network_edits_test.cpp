#include "editors/network_edits.h"

#include <gtest/gtest.h>

#include <map>

#include "canopen_cases.h"
#include "editors/eds_import.h"
#include "eds/eds_device.h"
#include "eds/eds_pdos.h"
#include "support/fixture_file.h"
#include "support/general_parameters_file.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/scripted_messenger.h"

namespace tessellor {
namespace {

using testing::fixtureBytes;
using testing::ProjectFolder;

const QString kPdoFile = QStringLiteral("PDO_CANopen.xml");
const QString kRequestFile = QStringLiteral("SDO_Client_CANopen.xml");
const QString kNetworkFile = QStringLiteral("CANopen_Network.xml");

// What a device sends and receives on and the objects read from it, as the PDO and SDO client
// editors import them.
struct ImportedDevice {
    KeptDevice kept;
    QStringList pdos;  // "TPDO1", "RPDO1", …
    std::vector<std::pair<quint16, quint8>> objects;
};

// `bytes` with the first `from` after `section` made `to`.
QByteArray changedAfter(QByteArray bytes, const char* section, const char* from, const char* to) {
    const qsizetype at = bytes.indexOf(from, bytes.indexOf(section));
    EXPECT_GE(at, 0) << section << ' ' << from;
    return bytes.replace(at, qstrlen(from), to);
}

// A project of two devices imported through the editors and written by their OK: the drive
// "D1" at node 2, whose TPDO2 is moved to the fixed COB-ID 0x2A0 and maps its first two
// objects only, and the I/O module "M8" at node 3. The converter is node 1.
//   Receive_PDO: 1 0x182 (D1 TPDO1), 2 0x2A0 (D1 TPDO2), 3 0x183 (M8 TPDO1)
//   Transmit_PDO: 1 0x202 (D1 RPDO1), 2 0x203 (M8 RPDO1)
//   SDO_Read: 1 node 2 0x6041:00, 2 node 3 0x6401:01
class NetworkEditsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        project.write("ParGen.xml", testing::kDefaultParGen);
        driveFile = changedAfter(
            changedAfter(fixtureBytes("eds_drive_d12.eds"), "[1801sub1]", "0x280+$NODEID", "0x2A0"),
            "[1A01sub0]", "DefaultValue=3", "DefaultValue=2");
        importDevices({{{2, "D1", "eds_drive_d12.eds", driveFile},
                        {"TPDO1", "TPDO2", "RPDO1"},
                        {{0x6041, 0}}},
                       {{3, "M8", "eds_io_module_m8.eds", fixtureBytes("eds_io_module_m8.eds")},
                        {"TPDO1", "RPDO1"},
                        {{0x6401, 1}}}});
        ASSERT_TRUE(edits.open(project.files()).ok());
    }

    void importDevices(const std::vector<ImportedDevice>& devices) {
        testing::ScriptedMessenger messenger;
        PdoEditor pdos;
        pdos.show(project.files(), messenger);
        SdoClientEditor requests;
        requests.show(project.files(), messenger);
        for (const ImportedDevice& imported : devices) {
            const Result<eds::EdsDevice> device = eds::readEds(imported.kept.file);
            ASSERT_TRUE(device.ok());
            const Result<eds::DevicePdos> offered = eds::devicePdos(*device, imported.kept.nodeId);
            ASSERT_TRUE(offered.ok());
            PdoImport frames;
            frames.prefix = imported.kept.name;
            frames.device = imported.kept;
            for (const eds::EdsPdo& pdo : offered->pdos) {
                const QString name = QString::fromLatin1(pdo.deviceTransmits ? "TPDO" : "RPDO") +
                                     QString::number(pdo.number);
                if (imported.pdos.contains(name))
                    frames.pdos.push_back(pdo);
            }
            ASSERT_EQ(frames.pdos.size(), static_cast<size_t>(imported.pdos.size()));
            ASSERT_TRUE(importPdos(pdos, frames).ok());
            SdoImport objects;
            objects.nodeId = imported.kept.nodeId;
            objects.prefix = imported.kept.name;
            objects.device = imported.kept;
            for (const auto& [index, subIndex] : imported.objects)
                objects.items.push_back(
                    {*device->variable(index, subIndex), SdoClientEditor::kRead});
            ASSERT_TRUE(importSdoRequests(requests, objects).ok());
        }
        ASSERT_TRUE(pdos.accept(messenger));
        ASSERT_TRUE(requests.accept(messenger));
    }

    std::map<QString, QByteArray> files() const {
        std::map<QString, QByteArray> bytes;
        for (const QString& name : {kPdoFile, kRequestFile, kNetworkFile})
            bytes[name] = project.read(name);
        return bytes;
    }

    // "Receive_PDO row 1: 0x182" for each row that talks to the device at `node`.
    QStringList rowsOf(int node) const {
        const Result<std::vector<DeviceTableRow>> rows = edits.rowsOf(node);
        EXPECT_TRUE(rows.ok()) << rows.error().render().toStdString();
        QStringList labels;
        for (const DeviceTableRow& row : rows ? *rows : std::vector<DeviceTableRow>())
            labels << row.label().render();
        return labels;
    }

    // "2 D1", node and name of each device of the network file.
    QStringList kept() const {
        const Result<std::vector<KeptDevice>> devices = readNetwork(project.files().network);
        EXPECT_TRUE(devices.ok());
        QStringList listed;
        for (const KeptDevice& device : devices ? *devices : std::vector<KeptDevice>())
            listed << QString::number(device.nodeId) + u' ' + device.name;
        return listed;
    }

    ProjectFolder project;
    QByteArray driveFile;
    NetworkEdits edits;
};

TEST_F(NetworkEditsTest, RenamingChangesTheNameAloneInTheNetworkFile) {
    const auto before = files();
    ASSERT_TRUE(edits.rename(2, "Axis").ok());
    EXPECT_EQ(kept(), QStringList({"2 Axis", "3 M8"}));
    EXPECT_EQ(edits.devices().front().name, "Axis");
    EXPECT_EQ(edits.devices().front().file, driveFile);
    const auto after = files();
    EXPECT_EQ(after.at(kPdoFile), before.at(kPdoFile));
    EXPECT_EQ(after.at(kRequestFile), before.at(kRequestFile));
    EXPECT_EQ(edits.rowsOf(9).error().render(), "The project keeps no CANopen device at node 9");
}

// The COB-IDs the drive's file derives from its node ID follow it (that of RPDO2 too, which the
// file disables and a row uses), the fixed one stays; the request to it follows too; the
// module's rows stay. Afterwards the same rows talk to the drive.
TEST_F(NetworkEditsTest, ANewNodeIdTakesTheRowsThatFollowItAlong) {
    testing::ScriptedMessenger messenger;
    PdoEditor pdos;
    pdos.show(project.files(), messenger);
    testing::fillRow(pdos.table(PdoEditor::kTransmit), 3, {"0x302", "1", "100"});
    pdos.table(PdoEditor::kTransmit).setText(3, PdoEditor::kTimeValue, "0");
    ASSERT_TRUE(pdos.accept(messenger));
    ASSERT_TRUE(edits.open(project.files()).ok());

    EXPECT_EQ(rowsOf(2), QStringList({"Receive_PDO row 1: 0x182", "Receive_PDO row 2: 0x2A0",
                                      "Transmit_PDO row 1: 0x202", "Transmit_PDO row 3: 0x302",
                                      "SDO_Read row 1: 0x6041:00"}));
    const Result<NodeChange> change = edits.planNodeChange(2, 5);
    ASSERT_TRUE(change.ok()) << change.error().render().toStdString();
    QStringList follows;
    for (const NodeChange::Follow& follow : change->rows)
        follows << follow.row.label().render() + QStringLiteral(" -> ") + follow.value;
    EXPECT_EQ(
        follows,
        QStringList({"Receive_PDO row 1: 0x182 -> 0x185", "Transmit_PDO row 1: 0x202 -> 0x205",
                     "Transmit_PDO row 3: 0x302 -> 0x305", "SDO_Read row 1: 0x6041:00 -> 5"}));

    ASSERT_TRUE(edits.changeNode(2, 5).ok());
    EXPECT_EQ(kept(), QStringList({"3 M8", "5 D1"}));
    EXPECT_EQ(rowsOf(5), QStringList({"Receive_PDO row 1: 0x185", "Receive_PDO row 2: 0x2A0",
                                      "Transmit_PDO row 1: 0x205", "Transmit_PDO row 3: 0x305",
                                      "SDO_Read row 1: 0x6041:00"}));
    EXPECT_EQ(rowsOf(3), QStringList({"Receive_PDO row 3: 0x183", "Transmit_PDO row 2: 0x203",
                                      "SDO_Read row 2: 0x6401:01"}));
    // The rows as the editors read them from the files written.
    SdoClientEditor requests;
    requests.show(project.files(), messenger);
    EXPECT_EQ(requests.table(SdoClientEditor::kRead).text(1, SdoClientEditor::kDeviceId), "5");
    EXPECT_EQ(requests.table(SdoClientEditor::kRead).text(2, SdoClientEditor::kDeviceId), "3");
}

TEST_F(NetworkEditsTest, ANodeIdTakenOrOutOfRangeIsRefusedAndNothingIsWritten) {
    const auto before = files();
    const struct {
        int from;
        int to;
        const char* refusal;
    } cases[] = {
        {2, 3, "The node ID 3 is taken by M8 (node 3)"},
        {2, 1, "The node ID 1 is the converter's own"},
        {2, 0, "The node ID 0 is not one of 1 to 127"},
        {2, 128, "The node ID 128 is not one of 1 to 127"},
        {4, 5, "The project keeps no CANopen device at node 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const Result<NodeChange> planned = edits.planNodeChange(c.from, c.to);
        ASSERT_FALSE(planned.ok());
        EXPECT_EQ(planned.error().render(), c.refusal);
        EXPECT_EQ(edits.changeNode(c.from, c.to).error().render(), c.refusal);
    }
    EXPECT_EQ(files(), before);
}

TEST_F(NetworkEditsTest, RemovingTakesTheRowsThatTalkToTheDeviceOnlyWhenAsked) {
    auto before = files();
    ASSERT_TRUE(edits.remove(3, false).ok());
    EXPECT_EQ(kept(), QStringList{"2 D1"});
    EXPECT_EQ(files().at(kPdoFile), before.at(kPdoFile));
    EXPECT_EQ(files().at(kRequestFile), before.at(kRequestFile));

    ASSERT_TRUE(edits.remove(2, true).ok());
    EXPECT_EQ(kept(), QStringList());
    // The module's rows, whose device is gone, are all that is left.
    testing::ScriptedMessenger messenger;
    PdoEditor pdos;
    pdos.show(project.files(), messenger);
    EXPECT_EQ(pdos.table(PdoEditor::kReceive).rowsInUse(), 1);
    EXPECT_EQ(pdos.table(PdoEditor::kReceive).text(1, PdoEditor::kCobId), "0x183");
    EXPECT_EQ(pdos.table(PdoEditor::kTransmit).rowsInUse(), 1);
    EXPECT_EQ(pdos.table(PdoEditor::kTransmit).text(1, PdoEditor::kCobId), "0x203");
    SdoClientEditor requests;
    requests.show(project.files(), messenger);
    EXPECT_EQ(requests.table(SdoClientEditor::kRead).rowsInUse(), 1);
    EXPECT_EQ(requests.table(SdoClientEditor::kRead).text(1, SdoClientEditor::kDeviceId), "3");
}

// A table file that writing would spoil refuses the changes of its rows and writes nothing; the
// network file alone still changes.
TEST_F(NetworkEditsTest, ATableFileThatCannotBeWrittenBackRefusesTheChangesOfItsRows) {
    // A Receive_PDO row without a COB-ID before the module's: the editor would leave it out.
    project.write(kPdoFile,
                  project.read(kPdoFile).replace(R"(<row COB-ID="0x183")",
                                                 R"(<row COB-ID=""/><row COB-ID="0x183")"));
    project.write(kRequestFile, "<SDO_Client_CANopen><SDO_Read>");
    ASSERT_TRUE(edits.open(project.files()).ok());
    const auto before = files();
    EXPECT_TRUE(edits.changeNode(2, 5).error().render().contains(kRequestFile));
    EXPECT_TRUE(edits.remove(2, true).error().render().contains(kRequestFile));
    EXPECT_EQ(files(), before);

    project.write(kRequestFile, "<SDO_Client_CANopen><SDO_Read/><SDO_Write/></SDO_Client_CANopen>");
    ASSERT_TRUE(edits.open(project.files()).ok());
    const auto readable = files();
    EXPECT_EQ(edits.remove(2, true).error().render(),
              "PDO_CANopen.xml: Receive_PDO row 4 holds data after an empty row, which writing "
              "the file would lose; correct it in the editor first");
    EXPECT_EQ(files(), readable);
    ASSERT_TRUE(edits.rename(2, "Axis").ok());
    EXPECT_EQ(kept(), QStringList({"2 Axis", "3 M8"}));
}

TEST(NetworkSummary, TheConverterAndTheRevisionAsTheFilesGiveThem) {
    ProjectFolder project;
    const QString parGen = project.filePath("ParGen.xml");
    const struct {
        QByteArray from;
        QByteArray to;
        const char* summary;
    } cases[] = {
        {{}, {}, "The converter: node 1, bit rate 250K"},
        {"<CANopen_BAUDRATE>5<", "<CANopen_BAUDRATE>-1<",
         "The converter: node 1, bit rate 1000K (none chosen)"},
        {"<CANopen_IDDev>1<", "<CANopen_IDDev>0<",
         "The converter: node ID not 1 to 127, bit rate 250K"},
    };
    for (const auto& c : cases) {
        QByteArray file = testing::kDefaultParGen;
        project.write("ParGen.xml", c.from.isEmpty() ? file : file.replace(c.from, c.to));
        EXPECT_EQ(converterSummary(parGen).render(), c.summary);
    }
    project.write("ParGen.xml", "<Par_Gen>");
    EXPECT_TRUE(converterSummary(parGen).render().startsWith(
        "The converter's general parameters cannot be read: "));

    KeptDevice module{3, "M8", "eds_io_module_m8.eds", fixtureBytes("eds_io_module_m8.eds")};
    EXPECT_EQ(deviceRevision(module), "");
    module.file.replace("[DeviceInfo]", "[DeviceInfo]\nRevisionNumber=0x00010002");
    EXPECT_EQ(deviceRevision(module), "0x00010002");
    EXPECT_EQ(deviceLabel(module).render(), "M8 (node 3)");
}

}  // namespace
}  // namespace tessellor

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <set>

#include "cli/cli.h"
#include "eds/eds_device.h"
#include "eds/eds_number.h"
#include "eds/eds_pdos.h"
#include "project/network_file.h"
#include "support/fixture_file.h"
#include "support/general_parameters_file.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/run_cli.h"

namespace tessellor::cli {
namespace {

using tessellor::testing::ProjectFolder;
using tessellor::testing::runCli;

const QString kDriveForDcf = QStringLiteral(TESSELLOR_FIXTURES "/eds_drive_d12.eds");
const QString kModuleForDcf = QStringLiteral(TESSELLOR_FIXTURES "/eds_io_module_m8.eds");

// The drive at node 2 (D1) with its TPDO1 received by the converter, and the I/O module at
// node 3 (IO) with its TPDO1 received and its RPDO1 sent. The converter runs at 250 kbit/s.
void writeProjectWithTwoDevices(const ProjectFolder& project) {
    project.write("ParGen.xml", testing::kDefaultParGen);
    for (const QStringList& import :
         {QStringList{kDriveForDcf, "--node", "2", "--prefix", "D1", "--pdo", "TPDO1"},
          QStringList{kModuleForDcf, "--node", "3", "--prefix", "IO", "--pdo", "TPDO1,RPDO1"}}) {
        const auto imported = runCli(QStringList{"import", project.path()} + import);
        ASSERT_EQ(imported.status, kSuccess) << imported.err.toStdString();
    }
}

QByteArray writtenBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// "TPDO1", "RPDO2".
std::string pdoNameOf(const eds::EdsPdo& pdo) {
    return (pdo.deviceTransmits ? "TPDO" : "RPDO") + std::to_string(pdo.number);
}

std::vector<std::tuple<quint16, quint8, int>> mappingOf(const eds::EdsPdo& pdo) {
    std::vector<std::tuple<quint16, quint8, int>> mapping;
    for (const eds::MappedObject& object : pdo.mapped)
        mapping.emplace_back(object.index, object.subIndex, object.bits);
    return mapping;
}

// The DCF read back: the PDOs the rows use are enabled on their COB-IDs with the mapping of the
// device file, the others carry the invalid bit on top of the file's COB-ID.
TEST(DcfCommand, EnablesThePdosTheRowsUseAndDisablesTheOthers) {
    ProjectFolder project;
    writeProjectWithTwoDevices(project);
    // A row sends to the drive's RPDO2, which its file disables.
    project.write(
        "PDO_CANopen.xml",
        project.read("PDO_CANopen.xml")
            .replace("</Transmit_PDO>",
                     R"(<row COB-ID="0x302" Dimension="2" Address_B1="2" )"
                     R"(Address_B2="3" Send_Time="1000" On_Change="N"/></Transmit_PDO>)"));
    const struct {
        int node;
        QString deviceFile;
        std::set<std::string> enabled;
    } cases[] = {
        {2, kDriveForDcf, {"TPDO1", "RPDO2"}},
        {3, kModuleForDcf, {"TPDO1", "RPDO1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        const QString output = project.filePath(QStringLiteral("node%1.dcf").arg(c.node));
        const auto written = runCli({"dcf", project.path(), QString::number(c.node), output});
        ASSERT_EQ(written.status, kSuccess) << written.err.toStdString();
        EXPECT_EQ(written.err, "");
        EXPECT_EQ(written.out, "");

        const Result<eds::EdsDevice> original = eds::readEdsFile(c.deviceFile);
        const Result<eds::EdsDevice> configured = eds::readEds(writtenBytes(output));
        ASSERT_TRUE(original && configured);
        EXPECT_EQ(configured->nodeId, c.node);
        const Result<eds::DevicePdos> before = eds::devicePdos(*original, c.node);
        const Result<eds::DevicePdos> after = eds::devicePdos(*configured, c.node);
        ASSERT_TRUE(before && after);
        ASSERT_EQ(before->pdos.size(), after->pdos.size());
        std::set<std::string> enabled;
        for (size_t k = 0; k < after->pdos.size(); ++k) {
            const eds::EdsPdo& was = before->pdos[k];
            const eds::EdsPdo& now = after->pdos[k];
            SCOPED_TRACE(pdoNameOf(now));
            ASSERT_TRUE(was.cobIdEntry && now.cobIdEntry);
            if (now.enabled())
                enabled.insert(pdoNameOf(now));
            const quint32 invalid = c.enabled.contains(pdoNameOf(now)) ? 0 : 0x80000000;
            EXPECT_EQ(*now.cobIdEntry, (*was.cobIdEntry & 0x7FFFFFFF) | invalid);
            EXPECT_EQ(mappingOf(now), mappingOf(was));
            const auto mapping = static_cast<quint16>(now.communicationIndex + 0x200);
            for (quint8 sub = 0; sub <= now.mapped.size(); ++sub) {
                const eds::EdsVariable* entry = configured->variable(mapping, sub);
                ASSERT_NE(entry, nullptr) << int(sub);
                EXPECT_EQ(entry->valueKey, invalid ? "DefaultValue" : "ParameterValue") << int(sub);
            }
        }
        EXPECT_EQ(enabled, c.enabled);
    }
    // The drive's file has TPDO1 on $NODEID+0x180, TPDO2 on 0x280+$NODEID (both enabled) and
    // RPDO2 on $NODEID+0x80000300.
    const Result<eds::EdsDevice> drive = eds::readEds(project.read("node2.dcf"));
    ASSERT_TRUE(drive);
    EXPECT_EQ(drive->variable(0x1800, 1)->value, "0x182");
    EXPECT_EQ(drive->variable(0x1801, 1)->value, "0x80000282");
    EXPECT_EQ(drive->variable(0x1401, 1)->value, "0x302");
}

// The device file stays as it is, line for line and byte for byte, but for the ParameterValue
// lines and the commissioning section at its end; Baudrate only where the converter has a bit
// rate.
TEST(DcfCommand, WritesTheDeviceFileWithItsConfiguration) {
    ProjectFolder project;
    writeProjectWithTwoDevices(project);
    const QByteArray drive = testing::fixtureBytes("eds_drive_d12.eds");
    const struct {
        const char* bitRate;
        QByteArray commissioning;
    } cases[] = {
        {"5", "\r\n[DeviceComissioning]\r\nNodeID=2\r\nNodeName=D1\r\nBaudrate=250\r\n"},
        {"8", "\r\n[DeviceComissioning]\r\nNodeID=2\r\nNodeName=D1\r\nBaudrate=1000\r\n"},
        {"-1", "\r\n[DeviceComissioning]\r\nNodeID=2\r\nNodeName=D1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bitRate);
        project.write("ParGen.xml",
                      testing::edited(testing::kDefaultParGen, {{"CANopen_BAUDRATE", c.bitRate}}));
        const QString output = project.filePath("drive.dcf");
        ASSERT_EQ(runCli({"dcf", project.path(), "2", output}).status, kSuccess);
        QList<QByteArray> lines = writtenBytes(output).split('\n');
        const qsizetype added = lines.removeIf(
            [](const QByteArray& line) { return line.startsWith("ParameterValue="); });
        // The COB-IDs of the four PDOs and the count and three entries of TPDO1's mapping.
        EXPECT_EQ(added, 8);
        EXPECT_EQ(lines.join('\n'), drive + c.commissioning);
    }
}

// "-" writes the DCF to standard output, the same bytes as the file.
TEST(DcfCommand, DashWritesToStandardOutput) {
    ProjectFolder project;
    writeProjectWithTwoDevices(project);
    const QString file = project.filePath("module.dcf");
    ASSERT_EQ(runCli({"dcf", project.path(), "3", file}).status, kSuccess);
    QTemporaryDir workingFolder;
    QProcess process;
    process.setWorkingDirectory(workingFolder.path());
    process.start(QStringLiteral(TESSELLOR_CLI), {"dcf", project.path(), "3", "-"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), kSuccess) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.readAllStandardOutput(), writtenBytes(file));
    EXPECT_TRUE(QDir(workingFolder.path()).isEmpty());
}

// A device file without the mapping of the PDO a row uses: only its COB-ID entry.
const QByteArray kUnmappedDevice =
    "[1800]\nParameterName=TPDO1\nObjectType=0x9\nSubNumber=2\n"
    "[1800sub1]\nParameterName=COB-ID\nDataType=0x0007\nAccessType=rw\n"
    "DefaultValue=$NODEID+0x180\n";

// A device file whose mapping is a compact array: its entries have no section of their own to
// take a ParameterValue.
const QByteArray kCompactMappingDevice =
    kUnmappedDevice +
    "[1A00]\nParameterName=TPDO1 mapping\nObjectType=0x8\nDataType=0x0007\nAccessType=rw\n"
    "CompactSubObj=1\n"
    "[1A00Value]\nNrOfEntries=1\n1=0x60410010\n"
    "[6041]\nParameterName=Statusword\nDataType=0x0006\nAccessType=ro\nPDOMapping=1\n";

// Each refusal exits with 1 and the reason, and writes nothing.
TEST(DcfCommand, RefusalsNameTheReasonAndWriteNothing) {
    ProjectFolder project;
    project.write("ParGen.xml", testing::kDefaultParGen);
    project.write("CANopen_Network.xml",
                  networkBytes({{4, "Broken", "broken.eds", "not a device file\n"},
                                {6, "Bare", "bare.eds", kUnmappedDevice},
                                {7, "Packed", "packed.eds", kCompactMappingDevice}}));
    project.write("PDO_CANopen.xml",
                  R"(<PDO_CANopen><Receive_PDO>)"
                  R"(<row COB-ID="0x186" Dimension="2" Address_B1="0" Address_B2="1" TimeOut="0"/>)"
                  R"(<row COB-ID="0x187" Dimension="2" Address_B1="2" Address_B2="3" TimeOut="0"/>)"
                  R"(</Receive_PDO><Transmit_PDO/></PDO_CANopen>)");
    const QString output = project.filePath("out.dcf");
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{"5", output}, "Error! The project keeps no device at node 5"},
        {{"4", output},
         "Error! The device file the project keeps for Broken (node 4) cannot be read: "},
        {{"6", output},
         "Error! Receive_PDO row 1: the COB-ID 0x186 is TPDO1 of Bare (node 6), whose mapping "
         "is not in its device file"},
        {{"7", output},
         "Error! Receive_PDO row 2: the COB-ID 0x187 is TPDO1 of Packed (node 7), whose object "
         "0x1A00 sub-index 0 has no section of its own in the device file to take its "
         "configured value"},
        {{"7", "-"}, "Error! Receive_PDO row 2: the COB-ID 0x187 is TPDO1 of Packed (node 7)"},
        {{"6", project.filePath("ParGen.xml")},
         "Error! A description file never replaces a file of the project"},
    };
    const QByteArray parGen = project.read("ParGen.xml");
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{"dcf", project.path()} + c.arguments;
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const auto refused = runCli(arguments);
        EXPECT_EQ(refused.status, kFailure);
        EXPECT_TRUE(refused.err.startsWith(c.message)) << refused.err.toStdString();
        EXPECT_EQ(refused.err.count('\n'), 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_FALSE(QFile::exists(output));
        EXPECT_EQ(project.read("ParGen.xml"), parGen);
    }
}

// A node ID out of range and a missing operand are usage errors: one line, then the usage.
TEST(DcfCommand, UsageErrorsExitWithTwo) {
    ProjectFolder project;
    writeProjectWithTwoDevices(project);
    const QString output = project.filePath("out.dcf");
    const struct {
        QStringList arguments;
        const char* reason;
    } cases[] = {
        {{"0", output}, "the node ID NODE is not 1 to 127: 0"},
        {{"128", output}, "the node ID NODE is not 1 to 127: 128"},
        {{"two", output}, "the node ID NODE is not 1 to 127: two"},
        {{}, "missing argument: NODE"},
        {{"2"}, "missing argument: OUTPUT.dcf"},
        {{"2", output, "more"}, "unexpected argument: more"},
    };
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{"dcf", project.path()} + c.arguments;
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const auto refused = runCli(arguments);
        EXPECT_EQ(refused.status, kUsage);
        EXPECT_TRUE(
            refused.err.startsWith(QStringLiteral("Usage error: %1\nUsage:\n").arg(c.reason)))
            << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains("tessellor-cli dcf PROJECT_DIR NODE OUTPUT.dcf|-"));
        EXPECT_FALSE(QFile::exists(output));
    }
}

// Another CANopen tool reads the COB-IDs, the node ID and the bit rate as they are meant.
TEST(DcfCommand, PythonCanopenReadsTheConfiguration) {
    QProcess probe;
    probe.start(QStringLiteral("python3"), {"-c", "import canopen"});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        GTEST_SKIP() << "python3-canopen is not installed (not in this Debian's archive)";
    ProjectFolder project;
    writeProjectWithTwoDevices(project);
    // The I/O module's file keeps to the plainest form of device files, which any reader takes.
    const QString output = project.filePath("module.dcf");
    ASSERT_EQ(runCli({"dcf", project.path(), "3", output}).status, kSuccess);
    const char* script = R"(import sys, canopen
od = canopen.import_od(sys.argv[1], 3)
print(od.node_id, od.bitrate)
for index in (0x1400, 0x1800):
    print(hex(index), hex(od[index][1].value))
print(od[0x1A00][0].value, hex(od[0x1A00][1].value))
)";
    QProcess python;
    python.start(QStringLiteral("python3"), {"-c", script, output});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(python.readAllStandardOutput(),
              "3 250000\n0x1400 0x203\n0x1800 0x183\n9 0x21000101\n");
}

}  // namespace
}  // namespace tessellor::cli

/*
 * Exercises the map command of the command-line tool end to end. Each test writes or imports a
 * project into a temporary folder, runs the tool through runCli or as a child process, and
 * compares its text, JSON or HTML output. The text form lists, for each of the two arrays (in and
 * out), the runs of positions with every row that puts or takes them, and flags conflicts and
 * unfed bytes; the JSON form carries the same uses, one object each. Later tests rely on exactly
 * the positions that writeRoutedProject and importDevices fill.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>

#include "support/general_parameters_file.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/run_cli.h"
#include "support/scoped_state.h"

namespace tessellor::cli {
namespace {

using testing::ProjectFolder;
using testing::runCli;

// Two receive PDOs on the same bytes, a transmit PDO sending a byte nothing fills, and a
// variable taking what the first PDO puts.
void writeRoutedProject(const ProjectFolder& folder) {
    // Positions come from the Address_B attributes: 0x181 fills in positions 0 and 1, 0x182 fills
    // position 1 again, which is what makes position 1 a conflict, and 0x201 takes out position 9.
    folder.write(QStringLiteral("PDO_CANopen.xml"),
                 R"(<PDO_CANopen><Receive_PDO>)"
                 R"(<row COB-ID="0x181" Dimension="2" Address_B1="0" Address_B2="1"/>)"
                 R"(<row COB-ID="0x182" Dimension="1" Address_B1="1"/>)"
                 R"(</Receive_PDO><Transmit_PDO>)"
                 R"(<row COB-ID="0x201" Dimension="1" Address_B1="9"/>)"
                 R"(</Transmit_PDO></PDO_CANopen>)");
    // The one enabled Int16 at Position 0 takes in positions 0 and 1; its extra name bytes sit in
    // an ordinary literal because a raw literal would keep the backslash escapes as written.
    folder.write(QStringLiteral("EtherCAT_Slave.xml"),
                 "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                 R"(<row Enable="Y" Type="Int16" Name="speed)"
                 "\xc2\x9b"
                 R"(" Position="0"/>)"
                 "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/>"
                 "</EtherCAT_Slave_Variables></EtherCAT_Slave>");
}

// Position 1 gets two put lines and so carries the conflict mark, while position 0 has one; the
// out array's position 9 has only a take and is reported unfed. The counts 2 and 1 of 1500 count
// positions, not rows, and the text form writes the variable's name with its extra character
// escaped.
TEST(MapCommand, TextShowsRunsWithWhoPutsAndTakesThem) {
    ProjectFolder folder;
    writeRoutedProject(folder);
    const auto result = runCli({QStringLiteral("map"), folder.path()});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    const QString expected =
        "in: received from CANopen, read by the EtherCAT master (2 of 1500 positions used)\n"
        "  0         put   PDO_CANopen.xml, Receive_PDO, row 1 (COB-ID 0x181), byte 1\n"
        "            take  EtherCAT_Slave.xml, EtherCAT_Slave_To_Master, row 1 (\"speed\\x9b\"), "
        "byte 1\n"
        "  1         put   PDO_CANopen.xml, Receive_PDO, row 1 (COB-ID 0x181), byte 2\n"
        "            put   PDO_CANopen.xml, Receive_PDO, row 2 (COB-ID 0x182), byte 1\n"
        "            take  EtherCAT_Slave.xml, EtherCAT_Slave_To_Master, row 1 (\"speed\\x9b\"), "
        "byte 2\n"
        "            ! conflict: more than one row puts these bits\n"
        "out: written by the EtherCAT master, sent to CANopen (1 of 1500 positions used)\n"
        "  9         take  PDO_CANopen.xml, Transmit_PDO, row 1 (COB-ID 0x201), byte 1\n"
        "            ! unfed: no row puts these bits, the device sends a constant\n";
    EXPECT_EQ(result.out, expected);
}

// The four consecutive addresses 20 to 23 of one SDO read row collapse into the single run 20-23
// with bytes 1-4. The object is labelled from Device_ID, Index and a two-digit SubIndex.
TEST(MapCommand, RunsOfPositionsShareOneLine) {
    ProjectFolder folder;
    folder.write(QStringLiteral("SDO_Client_CANopen.xml"),
                 R"(<SDO_Client_CANopen><SDO_Read><row Device_ID="5" Index="0x6000" SubIndex="1")"
                 R"( NByte="4" Address_B1="20" Address_B2="21" Address_B3="22" Address_B4="23"/>)"
                 R"(</SDO_Read><SDO_Write/></SDO_Client_CANopen>)");
    const auto result = runCli({QStringLiteral("map"), folder.path()});
    EXPECT_TRUE(result.out.contains(
        "  20-23     put   SDO_Client_CANopen.xml, SDO_Read, row 1 (node 5, object 0x6000:01), "
        "bytes 1-4\n"))
        << result.out.toStdString();
    // With no transmit or write rows in the project, the out array gets only this line.
    EXPECT_TRUE(result.out.contains("  no row uses this array\n"));
}

TEST(MapCommand, JsonListsEveryUseOfBothArrays) {
    ProjectFolder folder;
    writeRoutedProject(folder);
    const auto result = runCli({QStringLiteral("map"), folder.path(), QStringLiteral("--json")});
    ASSERT_EQ(result.status, 0);
    const QJsonObject document = QJsonDocument::fromJson(result.out.toUtf8()).object();
    const QJsonArray arrays = document["arrays"].toArray();
    ASSERT_EQ(arrays.size(), 2);
    EXPECT_EQ(arrays[0]["array"], "in");
    EXPECT_EQ(arrays[1]["array"], "out");
    // Five uses: two puts of 0x181, one of 0x182 and two takes by the variable. The indices below
    // rely on the command's ordering, in which index 1 is the second byte of 0x181 and index 3 is
    // the variable's first byte.
    EXPECT_EQ(arrays[0]["uses"].toArray().size(), 5);
    const QJsonObject second = arrays[0]["uses"][1].toObject();
    // Bits 255 marks all eight bits of the byte as used, and the conflict flag is set because this
    // use shares position 1 with the 0x182 row. Since the whole object must match, no other keys
    // may be present.
    const QJsonObject expected{{"position", 1},
                               {"bits", 255},
                               {"access", "put"},
                               {"file", "PDO_CANopen.xml"},
                               {"section", "Receive_PDO"},
                               {"row", 1},
                               {"byte", 2},
                               {"cobId", "0x181"},
                               {"conflict", true}};
    EXPECT_EQ(second, expected);
    EXPECT_EQ(arrays[1]["uses"][0]["unfed"], true);
    // JSON keeps the name's character as is, where the text form escaped it.
    EXPECT_EQ(arrays[0]["uses"][3]["name"], QStringLiteral("speed\u009b"));
}

// The drive D1 at node 2 with its TPDO1 and its Statusword read by SDO, each byte taken by a
// variable; the I/O module at node 5 with its TPDO1 and RPDO1, without variables, kept under its
// product name.
void importDevices(const ProjectFolder& folder) {
    folder.write(QStringLiteral("ParGen.xml"), testing::kDefaultParGen);
    // --sdo 0x6041 adds an SDO read row for the Statusword beside the TPDO1 mapping, and the D1
    // prefix gives the variable names seen later, such as D1_Statusword.
    const auto drive =
        runCli({"import", folder.path(), QStringLiteral(TESSELLOR_FIXTURES "/eds_drive_d12.eds"),
                "--node", "2", "--prefix", "D1", "--pdo", "TPDO1", "--sdo", "0x6041"});
    ASSERT_EQ(drive.status, 0) << drive.err.toStdString();
    // With --no-variables the module's bytes have rows only on the CANopen side. That is why its
    // positions show no EtherCAT line and its outputs are unfed.
    const auto module =
        runCli({"import", folder.path(), QStringLiteral(TESSELLOR_FIXTURES "/eds_io_module_m8.eds"),
                "--node", "5", "--pdo", "TPDO1,RPDO1", "--no-variables"});
    ASSERT_EQ(module.status, 0) << module.err.toStdString();
}

TEST(MapCommand, TextNamesTheObjectOfAKeptDeviceEachByteCarries) {
    ProjectFolder folder;
    importDevices(folder);
    const auto result = runCli({QStringLiteral("map"), folder.path()});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    // A run ends where the object changes (8 | 9-10, out 0 | 1); the dummy byte at 1499 is named
    // by nothing; the byte of eight one-bit inputs by the first of them.
    const QString expected =
        "in: received from CANopen, read by the EtherCAT master (12 of 1500 positions used)\n"
        "  0-1       put   PDO_CANopen.xml, Receive_PDO, row 1 (COB-ID 0x182), bytes 1-2: "
        "D1 (node 2) 0x6041 Statusword, bytes 1-2\n"
        "            take  EtherCAT_Slave.xml, EtherCAT_Slave_To_Master, row 1 "
        "(\"D1_Statusword\"), bytes 1-2\n"
        "  2-5       put   PDO_CANopen.xml, Receive_PDO, row 1 (COB-ID 0x182), bytes 4-7: "
        "D1 (node 2) 0x2001 Motor temperature \u00B0C, bytes 1-4\n"
        "            take  EtherCAT_Slave.xml, EtherCAT_Slave_To_Master, row 2 "
        "(\"D1_Motor_temperature_C\"), bytes 1-4\n"
        "  6-7       put   SDO_Client_CANopen.xml, SDO_Read, row 1 (node 2, object 0x6041:00), "
        "bytes 1-2: D1 (node 2) 0x6041 Statusword, bytes 1-2\n"
        "            take  EtherCAT_Slave.xml, EtherCAT_Slave_To_Master, row 3 "
        "(\"D1_Statusword_2\"), bytes 1-2\n"
        "  8         put   PDO_CANopen.xml, Receive_PDO, row 2 (COB-ID 0x185), byte 1: "
        "IO Module M8 (node 5) 0x2100:01 Input 1, byte 1\n"
        "  9-10      put   PDO_CANopen.xml, Receive_PDO, row 2 (COB-ID 0x185), bytes 2-3: "
        "IO Module M8 (node 5) 0x6401:01 Analog input 1, bytes 1-2\n"
        "  1499      put   PDO_CANopen.xml, Receive_PDO, row 1 (COB-ID 0x182), byte 3\n"
        "out: written by the EtherCAT master, sent to CANopen (2 of 1500 positions used)\n"
        "  0         take  PDO_CANopen.xml, Transmit_PDO, row 1 (COB-ID 0x205), byte 1: "
        "IO Module M8 (node 5) 0x2200:01 Output 1, byte 1\n"
        "            ! unfed: no row puts these bits, the device sends a constant\n"
        "  1         take  PDO_CANopen.xml, Transmit_PDO, row 1 (COB-ID 0x205), byte 2: "
        "IO Module M8 (node 5) 0x2201 Output mode, byte 1\n"
        "            ! unfed: no row puts these bits, the device sends a constant\n";
    EXPECT_EQ(result.out, expected);

    // A network file that cannot be read leaves the map as it is without one.
    folder.write(QStringLiteral("CANopen_Network.xml"), "<CANopen_Network><Device");
    const auto unreadable = runCli({QStringLiteral("map"), folder.path()});
    EXPECT_EQ(unreadable.status, 0);
    EXPECT_TRUE(unreadable.err.isEmpty()) << unreadable.err.toStdString();
    QFile::remove(folder.filePath(QStringLiteral("CANopen_Network.xml")));
    // Comparing against a run with the file removed shows that the device objects in the expected
    // text above come only from that network file.
    const auto without = runCli({QStringLiteral("map"), folder.path()});
    EXPECT_EQ(unreadable.out, without.out);
    EXPECT_FALSE(without.out.contains(u"0x6041 Statusword"));
}

TEST(MapCommand, JsonGivesTheObjectOfAKeptDeviceWhereItIsKnown) {
    ProjectFolder folder;
    importDevices(folder);
    const auto result = runCli({QStringLiteral("map"), folder.path(), QStringLiteral("--json")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const QJsonArray arrays =
        QJsonDocument::fromJson(result.out.toUtf8()).object()["arrays"].toArray();
    ASSERT_EQ(arrays.size(), 2);
    // Builds the expected deviceObject for one byte: the device's kept name, its node, the object
    // index and subindex as hex strings, and the byte's place within the object.
    const auto object = [](const char* device, int node, const char* index, const char* subIndex,
                           const char* name, int byte) {
        return QJsonObject{{"device", device},     {"node", node}, {"index", index},
                           {"subIndex", subIndex}, {"name", name}, {"byte", byte}};
    };
    const struct {
        int array;  // 0: in, 1: out
        int position;
        const char* file;
        QJsonValue expected;  // undefined: no field
    } cases[] = {
        {0, 1, "PDO_CANopen.xml", object("D1", 2, "0x6041", "0x00", "Statusword", 2)},
        {0, 1499, "PDO_CANopen.xml", QJsonValue::Undefined},  // the dummy byte
        {0, 8, "PDO_CANopen.xml", object("IO Module M8", 5, "0x2100", "0x01", "Input 1", 1)},
        {0, 6, "SDO_Client_CANopen.xml", object("D1", 2, "0x6041", "0x00", "Statusword", 1)},
        {0, 6, "EtherCAT_Slave.xml", QJsonValue::Undefined},
        {1, 1, "PDO_CANopen.xml", object("IO Module M8", 5, "0x2201", "0x00", "Output mode", 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.array << " " << c.position << " " << c.file);
        const QJsonArray uses = arrays[c.array]["uses"].toArray();
        // Takes the first use at that position from that file; at position 1 in PDO_CANopen.xml
        // that is byte 2 of the Statusword, hence byte 2 in the first case.
        const auto use = std::find_if(uses.begin(), uses.end(), [&](const QJsonValue& one) {
            return one["position"] == c.position && one["file"] == QLatin1String(c.file);
        });
        ASSERT_TRUE(use != uses.end());
        // QJsonObject::value returns Undefined for a missing key, so the Undefined cases assert
        // that no deviceObject field is written at all.
        EXPECT_EQ(use->toObject().value(QLatin1String("deviceObject")), c.expected);
    }
}

TEST(MapCommand, HtmlIsWrittenWholeWithTheReproducibleDate) {
    ProjectFolder folder;
    writeRoutedProject(folder);
    // Fixing SOURCE_DATE_EPOCH makes the timestamp in the page depend only on this value, which
    // the check below looks for in ISO 8601 UTC form.
    const testing::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1765615800");
    // The page lands beside the project folder, not inside it, and is deleted once read.
    const QString page = folder.filePath(QStringLiteral("../map-page.html"));
    const auto result =
        runCli({QStringLiteral("map"), folder.path(), QStringLiteral("--html"), page});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    QFile written(page);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray html = written.readAll();
    written.remove();
    EXPECT_TRUE(html.contains("2025-12-13T08:50:00Z"));
    // The grid is drawn as inline SVG in the page.
    EXPECT_TRUE(html.contains("<svg class=\"grid\""));
}

TEST(MapCommand, RefusesWhatItCannotDo) {
    ProjectFolder folder;
    writeRoutedProject(folder);
    struct Refusal {
        QStringList operands;
        int status;
    };
    // Malformed command lines exit with 2: --html without its path, an unknown option, or an extra
    // operand. Ones that parse but cannot be carried out exit with 1, and none of them print
    // anything to stdout.
    const Refusal refusals[] = {
        {{folder.path(), "--html"}, 2},
        {{folder.path(), "--xml"}, 2},
        {{folder.path(), "--json", "extra"}, 2},
        {{folder.filePath("missing")}, 1},
        // A page never replaces a project file.
        {{folder.path(), "--html", folder.filePath("PDO_CANopen.xml")}, 1},
    };
    for (const Refusal& refusal : refusals) {
        const auto result = runCli(QStringList{"map"} + refusal.operands);
        EXPECT_EQ(result.status, refusal.status) << refusal.operands.join(' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
    // A project file with an unclosed root fails the whole map with status 1, and the message
    // names that file.
    folder.write(QStringLiteral("SDO_Server_CANopen.xml"), "<SDO_Server_CANopen><SDO_Read>");
    const auto broken = runCli({QStringLiteral("map"), folder.path()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_TRUE(broken.err.contains("SDO_Server_CANopen.xml"));
}

TEST(MapCommand, OutputThatCannotBeWrittenFails) {
    ProjectFolder folder;
    writeRoutedProject(folder);
    // An empty form gives the text output and --html - writes the page to standard output, so all
    // three forms go through the same failing stream.
    for (const QString& form : {QString(), QStringLiteral("--json"), QStringLiteral("--html -")}) {
        QProcess process;
        // Writes to /dev/full fail as if the disk were full, so the tool must notice the failed
        // write and exit 1 with a message instead of reporting success.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(TESSELLOR_CLI),
                      QStringList{"map", folder.path()} + form.split(' ', Qt::SkipEmptyParts));
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 1) << form.toStdString();
        EXPECT_FALSE(process.readAllStandardError().isEmpty()) << form.toStdString();
    }
}

}  // namespace
}  // namespace tessellor::cli

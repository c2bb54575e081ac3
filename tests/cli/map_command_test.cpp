#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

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
    folder.write(QStringLiteral("PDO_CANopen.xml"),
                 R"(<PDO_CANopen><Receive_PDO>)"
                 R"(<row COB-ID="0x181" Dimension="2" Address_B1="0" Address_B2="1"/>)"
                 R"(<row COB-ID="0x182" Dimension="1" Address_B1="1"/>)"
                 R"(</Receive_PDO><Transmit_PDO>)"
                 R"(<row COB-ID="0x201" Dimension="1" Address_B1="9"/>)"
                 R"(</Transmit_PDO></PDO_CANopen>)");
    folder.write(QStringLiteral("EtherCAT_Slave.xml"),
                 "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                 R"(<row Enable="Y" Type="Int16" Name="speed)"
                 "\xc2\x9b"
                 R"(" Position="0"/>)"
                 "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/>"
                 "</EtherCAT_Slave_Variables></EtherCAT_Slave>");
}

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
    EXPECT_EQ(arrays[0]["uses"].toArray().size(), 5);
    const QJsonObject second = arrays[0]["uses"][1].toObject();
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
    EXPECT_EQ(arrays[0]["uses"][3]["name"], QStringLiteral("speed\u009b"));
}

TEST(MapCommand, HtmlIsWrittenWholeWithTheReproducibleDate) {
    ProjectFolder folder;
    writeRoutedProject(folder);
    const testing::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1765615800");
    const QString page = folder.filePath(QStringLiteral("../map-page.html"));
    const auto result =
        runCli({QStringLiteral("map"), folder.path(), QStringLiteral("--html"), page});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    QFile written(page);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray html = written.readAll();
    written.remove();
    EXPECT_TRUE(html.contains("2025-12-13T08:50:00Z"));
    EXPECT_TRUE(html.contains("<svg class=\"grid\""));
}

TEST(MapCommand, RefusesWhatItCannotDo) {
    ProjectFolder folder;
    writeRoutedProject(folder);
    struct Refusal {
        QStringList operands;
        int status;
    };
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
    folder.write(QStringLiteral("SDO_Server_CANopen.xml"), "<SDO_Server_CANopen><SDO_Read>");
    const auto broken = runCli({QStringLiteral("map"), folder.path()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_TRUE(broken.err.contains("SDO_Server_CANopen.xml"));
}

TEST(MapCommand, OutputThatCannotBeWrittenFails) {
    ProjectFolder folder;
    writeRoutedProject(folder);
    for (const QString& form : {QString(), QStringLiteral("--json"), QStringLiteral("--html -")}) {
        QProcess process;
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

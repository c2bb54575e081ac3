/*
 * Checks the network command, which reports the CANopen devices a project keeps from earlier
 * imports, both as text and as JSON, along with what the project check finds about each device.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/cli.h"
#include "support/general_parameters_file.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/run_cli.h"

namespace tessellor {
namespace {

using testing::runCli;

TEST(NetworkCommand, ListsEachDeviceWithItsRowsAndWhatTheCheckFindsAboutThem) {
    testing::ProjectFolder project;
    project.write("ParGen.xml", testing::kDefaultParGen);
    // Before any import, the command prints a hint rather than an empty list.
    EXPECT_EQ(runCli({"network", project.path()}).out,
              "The project keeps no CANopen device; an import from a device file keeps one.\n");
    ASSERT_EQ(runCli({"import", project.path(), TESSELLOR_FIXTURES "/eds_drive_d12.eds", "--node",
                      "2", "--prefix", "D1", "--pdo", "TPDO1", "--sdo", "0x6041"})
                  .status,
              cli::kSuccess);
    // The frame is made one byte short of what the drive sends.
    const QByteArray pdos = project.read("PDO_CANopen.xml");
    project.write("PDO_CANopen.xml",
                  QByteArray(pdos).replace(R"(Dimension="7")", R"(Dimension="6")"));

    const auto text = runCli({"network", project.path()});
    EXPECT_EQ(text.status, cli::kSuccess) << text.err.toStdString();
    // The device line names the source file and the vendor and product taken from it. Then comes
    // one line per kept row, then the warning about the shortened row.
    EXPECT_TRUE(
        text.out.startsWith("D1 (node 2): file eds_drive_d12.eds, Example Motion, Drive D12\n"
                            "  Receive_PDO row 1: 0x182, TPDO1\n"
                            "  SDO_Read row 1: 0x6041:00, Statusword\n"
                            "  PDO_CANopen.xml: warning: section Receive_PDO, row 1: the "
                            "COB-ID 0x182 carries 6 bytes"))
        << text.out.toStdString();

    const auto json = runCli({"network", "--json", project.path()});
    const QJsonArray devices = QJsonDocument::fromJson(json.out.toUtf8())["devices"].toArray();
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0]["node"].toInt(), 2);
    EXPECT_EQ(devices[0]["rows"].toArray().size(), 2);
    // The same warning appears in JSON under its rule name.
    EXPECT_EQ(devices[0]["findings"][0]["rule"].toString(), "network-pdo-length");
}

}  // namespace
}  // namespace tessellor

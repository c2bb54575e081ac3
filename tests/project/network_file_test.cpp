/*
 * Tests reading and writing the CANopen network file of a project, which keeps one device per node
 * with its name, description file name and file bytes. The first test keeps devices in memory,
 * writes their bytes, reads them back and checks an absent file. The second writes hand-made rows
 * and checks that reading refuses each one with a message naming the fault.
 */
#include "project/network_file.h"

#include <gtest/gtest.h>

#include "app/safe_write.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"

namespace tessellor {
namespace {

TEST(NetworkFile, DevicesRoundTripByNodeAndAMissingFileHoldsNone) {
    testing::ProjectFolder project;
    const QString path = project.filePath("CANopen_Network.xml");
    // An absent file reads as success with no devices, so the result is dereferenced without
    // checking it.
    EXPECT_TRUE(readNetwork(path)->empty());

    std::vector<KeptDevice> devices;
    // The explicit length 13 takes "[FileInfo]" (10), CR LF (12) and one byte above 127 (13), so
    // the trailing NUL falls outside.
    keepDevice(devices, {5, "IO", "io.eds", QByteArray("[FileInfo]\r\n\xE9\0", 13)});
    keepDevice(devices, {2, "D1", "drive.dcf", "[DeviceInfo]"});
    keepDevice(devices, {5, "IO module", "io_m8.eds", "[FileInfo]"});  // replaces node 5
    ASSERT_TRUE(writeProjectFile(path, networkBytes(devices)).ok());
    // The devices read back come ordered by node, 2 before 5, though node 5 was kept first.
    const Result<std::vector<KeptDevice>> read = readNetwork(path);
    ASSERT_TRUE(read.ok()) << read.error().render().toStdString();
    EXPECT_EQ(*read, (std::vector<KeptDevice>{{2, "D1", "drive.dcf", "[DeviceInfo]"},
                                              {5, "IO module", "io_m8.eds", "[FileInfo]"}}));
    // Serialising what was read gives the same bytes as serialising what was kept.
    EXPECT_EQ(networkBytes(*read), networkBytes(devices));
}

TEST(NetworkFile, RefusesRowsItCannotKeep) {
    const struct {
        const char* rows;
        const char* expected;  // in the message
    } cases[] = {
        {R"(<row Node_ID="0" Name="a" File_Name="a.eds" File=""/>)", "Node_ID"},
        {R"(<row Node_ID="128" Name="a" File_Name="a.eds" File=""/>)", "Node_ID"},
        {R"(<row Node_ID="2" File=""/><row Node_ID="2" File=""/>)", "row 2"},
        {R"(<row Node_ID="3" Name="a" File_Name="a.eds" File="not base64!"/>)", "File"},
    };
    // Each case gets a fresh folder so no file is left over from the one before.
    for (const auto& c : cases) {
        testing::ProjectFolder project;
        project.write("CANopen_Network.xml", QByteArray("<CANopen_Network><Devices>") + c.rows +
                                                 "</Devices></CANopen_Network>");
        const Result<std::vector<KeptDevice>> read =
            readNetwork(project.filePath("CANopen_Network.xml"));
        ASSERT_FALSE(read.ok()) << c.rows;
        EXPECT_TRUE(read.error().render().contains(c.expected))
            << read.error().render().toStdString();
    }
}

}  // namespace
}  // namespace tessellor

/*
 * Checks that a byte of a data-map row resolves to the device object it carries. networkDevices
 * parses each node's device file. objectOf then finds the object for a given table, identifier,
 * node and byte, and objectLabel names it.
 */
#include "map/network_devices.h"

#include <gtest/gtest.h>

#include "support/fixture_file.h"
#include "support/qt_printers.h"

namespace tessellor::data_map {
namespace {

TEST(NetworkDevices, EachByteOfARowIsNamedByTheObjectItCarries) {
    const std::vector<NetworkDevice> devices =
        networkDevices({{2, "D1", "drive.eds", testing::fixtureBytes("eds_drive_d12.eds")},
                        {5, "IO", "io.eds", testing::fixtureBytes("eds_io_module_m8.eds")},
                        {7, "Broken", "x.eds", "not a device file"}});
    // A file that cannot be parsed still yields an entry, so there is one entry per given file;
    // that entry has no device and a non-empty unreadable text.
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_FALSE(devices[2].device.has_value());
    EXPECT_FALSE(devices[2].unreadable.isEmpty());

    const struct {
        Table table;
        std::uint32_t identifier;
        int node;
        int byte;
        const char* expected;  // empty: no object
    } cases[] = {
        {Table::ReceivePdo, 0x182, 0, 1, "D1 (node 2) 0x6041 Statusword, byte 1"},
        {Table::ReceivePdo, 0x182, 0, 2, "D1 (node 2) 0x6041 Statusword, byte 2"},
        {Table::ReceivePdo, 0x182, 0, 3, ""},  // a dummy byte
        {Table::ReceivePdo, 0x182, 0, 7, "D1 (node 2) 0x2001 Motor temperature \u00B0C, byte 4"},
        {Table::ReceivePdo, 0x185, 0, 1, "IO (node 5) 0x2100:01 Input 1, byte 1"},
        {Table::TransmitPdo, 0x205, 0, 2, "IO (node 5) 0x2201 Output mode, byte 1"},
        {Table::ReceivePdo, 0x205, 0, 1, ""},  // the module receives 0x205; it does not send it
        {Table::ClientRead, 0x604100, 2, 2, "D1 (node 2) 0x6041 Statusword, byte 2"},
        {Table::ClientRead, 0x604100, 3, 1, ""},  // no device at node 3
        {Table::ServerRead, 0x604100, 0, 1, ""},
    };
    // Only the table, byte, identifier and node vary between cases. Each label ends with the
    // byte's position inside its object, so byte 7 of the 0x182 row is byte 4 of the motor
    // temperature object.
    for (const auto& c : cases) {
        Use use{Array::In, 0,      kWholeByte,   Access::Put, c.table,
                1,         c.byte, c.identifier, c.node,      {}};
        const std::optional<DeviceObject> object = objectOf(devices, use);
        EXPECT_EQ(
            object ? objectLabel(*object).render() + QStringLiteral(", byte %1").arg(object->byte)
                   : QString(),
            QString::fromUtf8(c.expected))
            << c.identifier << " byte " << c.byte;
    }
}

}  // namespace
}  // namespace tessellor::data_map

/*
 * Checks that proposedDeviceAddress prefers the address configured in a project's ParGen.xml. It
 * falls back to the remembered address when that file is missing or unreadable, uses DHCP, or
 * holds a byte above 255.
 */
#include "update/device_address.h"

#include <gtest/gtest.h>

#include "support/general_parameters_file.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"

namespace tessellor::update {
namespace {

using testing::edited;
using testing::kDefaultParGen;

TEST(DeviceAddress, TheConfigurationsOwnAddressComesBeforeTheLastOneUsed) {
    struct Case {
        const char* name;
        QByteArray parGen;  // empty: no ParGen.xml
        const char* proposed;
    };
    const Case cases[] = {
        {"no general parameters", {}, "10.0.0.9"},
        {"the configured address", kDefaultParGen, "192.168.0.5"},
        {"DHCP gives the address", edited(kDefaultParGen, {{"Eth_Conn_DHCP_Cable", "1"}}),
         "10.0.0.9"},
        {"a byte above 255", edited(kDefaultParGen, {{"Ethernet_IP4", "256"}}), "10.0.0.9"},
        {"a file that cannot be read", "<Par_Gen>", "10.0.0.9"},
    };
    for (const Case& c : cases) {
        testing::ProjectFolder project;
        // An empty parGen leaves the folder without ParGen.xml, so the missing-file row goes
        // through the same call as the others.
        if (!c.parGen.isEmpty())
            project.write("ParGen.xml", c.parGen);
        EXPECT_EQ(proposedDeviceAddress(project.filePath("ParGen.xml"), "10.0.0.9"), c.proposed)
            << c.name;
    }
}

}  // namespace
}  // namespace tessellor::update

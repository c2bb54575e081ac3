#pragma once

#include <QString>
#include <vector>

#include "lint/finding.h"
#include "map/network_devices.h"
#include "project/project_store.h"
#include "text/result.h"

namespace tessellor::lint {

// A row of the project's CANopen tables that talks to a device.
struct DeviceRow {
    data_map::Table table;
    int row;             // from 1
    QString identifier;  // "0x182" for a PDO, "0x6041:00" for an SDO request
    QString peer;        // the device's PDO ("TPDO1"), or the object's name
};

// A kept device, the rows that talk to it and the network check's findings about either.
struct DeviceReport {
    data_map::NetworkDevice device;
    std::vector<DeviceRow> rows;
    Findings findings;
};

// The devices the project keeps, in node order; none when it keeps none. Fails when the network
// file or a file of the routing cannot be read.
Result<std::vector<DeviceReport>> networkReport(const ProjectFiles& files);

}  // namespace tessellor::lint

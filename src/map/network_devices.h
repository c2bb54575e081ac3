#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "eds/eds_device.h"
#include "eds/eds_pdos.h"
#include "map/data_map.h"
#include "project/network_file.h"
#include "text/message.h"

namespace tessellor::data_map {

// A device the project keeps, with its device file read at its node ID.
struct NetworkDevice {
    int row = 0;  // of the network file, from 1
    KeptDevice kept;
    std::optional<eds::EdsDevice> device;  // nothing when its file cannot be read
    Message unreadable;                    // then: why
    // Those on an 11-bit COB-ID, the ones its file disables by default too: the device's DCF
    // enables those the rows use.
    std::vector<eds::EdsPdo> pdos;

    // "D1 (node 2)".
    Message label() const;
    // The device's PDO that sends (`transmits`) or receives on `cobId`.
    const eds::EdsPdo* pdoOn(std::uint32_t cobId, bool transmits) const;
};

// The kept devices, each file read under the bounds of every import.
std::vector<NetworkDevice> networkDevices(const std::vector<KeptDevice>& kept);

// The device a row of the CANopen tables talks to, and the PDO of the device it is the other end
// of (none for an SDO request).
struct Peer {
    const NetworkDevice* device;
    const eds::EdsPdo* pdo = nullptr;
};
// A Receive PDO talks to the device that transmits its COB-ID, a Transmit PDO to one that
// receives it, an SDO client request to the device at its node; the SDO server's rows and the
// variables talk to none.
std::optional<Peer> peerOf(const std::vector<NetworkDevice>& devices, Table table,
                           std::uint32_t identifier, int node);

// The object of a kept device that a use's byte carries, and which byte of it; nothing where no
// device is kept for the row, for a dummy byte and an object the file does not describe.
std::optional<DeviceObject> objectOf(const std::vector<NetworkDevice>& devices, const Use& use);

// "D1 (node 2) 0x6041 Statusword", the sub-index after a colon where it is not 0.
Message objectLabel(const DeviceObject& object);

}  // namespace tessellor::data_map

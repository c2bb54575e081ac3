/*
 * Reads each device the project keeps from its device file at its node ID and keeps only the PDOs
 * with an 11-bit COB-ID. For a row of the CANopen tables, it then finds the kept device at the
 * row's other end and the device object that a byte of the row carries. peerOf searches the list
 * in order and skips devices whose file failed. objectOf builds on peerOf: it reads an SDO row's
 * identifier as an index and sub-index, and a PDO row through the mapping of the matched PDO.
 */
#include "map/network_devices.h"

#include "base/hex_text.h"
#include "map/map_texts.h"
#include "project/network_texts.h"

namespace tessellor::data_map {
namespace {

constexpr int kByteBits = 8;

}  // namespace

Message NetworkDevice::label() const {
    return deviceLabel(kept);
}

// A linear search where the first PDO matching both direction and COB-ID wins, so a duplicate
// later in the list is never returned.
const eds::EdsPdo* NetworkDevice::pdoOn(std::uint32_t cobId, bool transmits) const {
    for (const eds::EdsPdo& pdo : pdos) {
        if (pdo.deviceTransmits == transmits && pdo.cobId() == cobId)
            return &pdo;
    }
    return nullptr;
}

std::vector<NetworkDevice> networkDevices(const std::vector<KeptDevice>& kept) {
    std::vector<NetworkDevice> devices;
    int row = 0;
    for (const KeptDevice& one : kept) {
        NetworkDevice device{++row, one, std::nullopt, {}, {}};
        Result<eds::EdsDevice> read = eds::readEds(one.file);
        Result<eds::DevicePdos> pdos =
            read ? eds::devicePdos(*read, one.nodeId) : Result<eds::DevicePdos>(read.error());
        if (!pdos) {
            device.unreadable = pdos.error();
        } else {
            device.device = std::move(*read);
            for (eds::EdsPdo& pdo : pdos->pdos) {
                // Only PDOs that have a COB-ID entry and a standard 11-bit identifier are kept, so
                // pdoOn can never match an extended-frame identifier.
                if (pdo.cobIdEntry && !pdo.extendedFrame())
                    device.pdos.push_back(std::move(pdo));
            }
        }
        devices.push_back(std::move(device));
    }
    return devices;
}

std::optional<Peer> peerOf(const std::vector<NetworkDevice>& devices, Table table,
                           std::uint32_t identifier, int node) {
    for (const NetworkDevice& device : devices) {
        if (!device.device)
            continue;
        switch (table) {
            case Table::ReceivePdo:
            case Table::TransmitPdo:
                // A Receive PDO row looks for a device PDO that transmits on that COB-ID, and a
                // Transmit PDO row looks for one that receives it.
                if (const eds::EdsPdo* pdo = device.pdoOn(identifier, table == Table::ReceivePdo))
                    return Peer{&device, pdo};
                break;
            case Table::ClientRead:
            case Table::ClientWrite:
                if (device.kept.nodeId == node)
                    return Peer{&device};
                break;
            default:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<DeviceObject> objectOf(const std::vector<NetworkDevice>& devices, const Use& use) {
    const std::optional<Peer> peer = peerOf(devices, use.table, use.identifier, use.node);
    if (!peer)
        return std::nullopt;
    if (!peer->pdo) {
        // An SDO row's identifier packs index and sub-index, so 0x604100 gives index 0x6041 and
        // sub-index 0x00.
        const auto index = static_cast<quint16>(use.identifier >> 8);
        const auto subIndex = static_cast<quint8>(use.identifier);
        const eds::EdsVariable* variable = peer->device->device->variable(index, subIndex);
        if (!variable)
            return std::nullopt;
        return DeviceObject{peer->device->kept.name,
                            peer->device->kept.nodeId,
                            index,
                            subIndex,
                            variable->name,
                            use.byte};
    }
    // The object whose bits reach into the byte first.
    const int firstBit = (use.byte - 1) * kByteBits;
    int bit = 0;
    for (const eds::MappedObject& mapped : peer->pdo->mapped) {
        const int start = bit;
        bit += mapped.bits;
        // Objects ending at or before the byte are skipped, and so are unnamed ones, so a byte
        // covered only by an unnamed entry finds nothing.
        if (bit <= firstBit || mapped.name.isEmpty())
            continue;
        if (start >= firstBit + kByteBits)
            break;
        // The returned byte counts within the object. An object at bits 8..23 holding byte 3 (bit
        // 16) gives (16 - 8) / 8 + 1 = 2. An object starting inside the byte gives 1 through
        // max(0, ...).
        return DeviceObject{peer->device->kept.name,
                            peer->device->kept.nodeId,
                            mapped.index,
                            mapped.subIndex,
                            mapped.name,
                            std::max(0, firstBit - start) / kByteBits + 1};
    }
    return std::nullopt;
}

Message objectLabel(const DeviceObject& object) {
    return deviceLabel(object.device, object.node)
        .value(u' ' + hexText(object.index, 4, u"0x") +
               (object.subIndex != 0 ? u':' + hexText(object.subIndex, 2) : QString()) + u' ' +
               object.name);
}

}  // namespace tessellor::data_map

#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "text/message.h"
#include "text/result.h"

namespace tessellor {

// A remote CANopen device the project talks to, as an import recorded it: its node ID, the name
// the user gave it and its device file, kept whole so that the project carries it along.
struct KeptDevice {
    int nodeId = 0;
    QString name;
    QString fileName;  // the name the file had, without its folder
    QByteArray file;
    bool operator==(const KeptDevice&) const = default;
};

// "D1 (node 2)": how messages name a kept device.
Message deviceLabel(const QString& name, int nodeId);
inline Message deviceLabel(const KeptDevice& device) {
    return deviceLabel(device.name, device.nodeId);
}

// The largest device file kept; a larger one is not a device file.
inline constexpr qint64 kMaxKeptDeviceFile = 8 * 1024 * 1024;

// The devices of the network file at `path`, in file order (which networkBytes makes node
// order); none when the file is missing. A row
// whose node ID is not 1 to 127, whose file is not base64 or larger than kMaxKeptDeviceFile, or
// whose node ID repeats one before, fails naming it.
Result<std::vector<KeptDevice>> readNetwork(const QString& path);

// The network file holding `devices`, by node ID.
QByteArray networkBytes(std::vector<KeptDevice> devices);

// `devices` with `device` in place of the one of its node ID, or added.
void keepDevice(std::vector<KeptDevice>& devices, KeptDevice device);

}  // namespace tessellor

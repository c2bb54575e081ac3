#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace tessellor {

// What the DCF of a remote device configures: the device's place on the network and the values
// its objects are to be given.
struct DeviceConfiguration {
    // The ParameterValue of the object or sub-index whose section begins on line `sectionLine`
    // of the device file, counted from 1 as the device file reader counts lines.
    struct Value {
        int sectionLine = 0;
        QString value;
    };

    int nodeId = 0;
    QString nodeName;
    std::optional<int> bitRate;  // in kbit/s; nothing leaves Baudrate out
    std::vector<Value> values;
};

// The DCF of a device: its device file `deviceFile` line for line, each configured value as the
// ParameterValue of its section (an existing one replaced, else a new line after DefaultValue),
// and a [DeviceComissioning] section that gives NodeID, NodeName and Baudrate (a DCF's own
// section has these keys replaced and its others kept; else the section is added at the end).
// New lines end as the file's lines do; every other byte of the file stays as it was. The node
// name is written in the file's encoding: UTF-8 where the file is UTF-8, else Windows-1252.
// Every `sectionLine` must be the line of a section's name in `deviceFile`.
QByteArray configuredDeviceFile(const QByteArray& deviceFile,
                                const DeviceConfiguration& configuration);

}  // namespace tessellor

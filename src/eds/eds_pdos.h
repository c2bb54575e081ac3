#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "eds/eds_device.h"

namespace tessellor::eds {

// One object a PDO carries.
struct MappedObject {
    // Why a master would refuse the entry.
    enum class Fault {
        None,
        Undescribed,
        NotMappable,
        LengthDiffers,
        ReadOnlyReceived,
        WriteOnlyTransmitted
    };

    quint16 index = 0;
    quint8 subIndex = 0;
    int bits = 0;
    QString name;  // empty for a dummy entry, which only fills bits, and an undescribed object
    Fault fault = Fault::None;
};

// A PDO of the device as its communication and mapping objects describe it.
struct EdsPdo {
    // Why the PDO cannot become a row of the converter's PDO tables.
    enum class Refusal {
        None,
        NoCobId,
        Disabled,
        ExtendedFrame,
        TransmissionType,
        NoMapping,
        UndescribedObject,
        NotMappable,
        LengthDiffers,
        ReadOnlyReceived,
        WriteOnlyTransmitted,
        MappingIncomplete,
        TooLong,
    };

    bool deviceTransmits = false;  // a transmit PDO of the device (0x1800...), else a receive PDO
    int number = 0;                // counted from 1
    quint16 communicationIndex = 0;
    // The whole COB-ID entry with the node ID applied; nothing when it cannot be read or
    // depends on a node ID not known.
    std::optional<quint32> cobIdEntry;
    std::optional<qint64> transmissionType;
    std::vector<MappedObject> mapped;
    bool mappingIncomplete = false;  // the mapping counts an entry it gives no value

    bool enabled() const { return cobIdEntry && (*cobIdEntry & 0x80000000u) == 0; }
    bool extendedFrame() const { return cobIdEntry && (*cobIdEntry & 0x20000000u) != 0; }
    quint32 cobId() const;
    int totalBits() const;
    int bytes() const { return (totalBits() + 7) / 8; }
    // The names of the mapped objects, dummies left out and an object the file does not
    // describe by its index and sub-index, joined by ", ".
    QString mappedNames() const;
    // "TPDO1", "RPDO2": the PDO as the device file numbers it.
    QString name() const;
    Refusal refusal() const;
};

struct DevicePdos {
    std::vector<EdsPdo> pdos;  // the device's receive PDOs, then its transmit PDOs
    // Values that could not be read, each naming its line: the first thousand, then their number.
    std::vector<Message> problems;
};

// The PDOs of `device`, whose node ID is `nodeId` (0: not known). The values of a DCF are the
// configured ones, those of an EDS the defaults. A device whose PDOs map more names than its
// textRoom holds is refused.
Result<DevicePdos> devicePdos(const EdsDevice& device, int nodeId);

// The UI text that says why a PDO is not offered; -1 for Refusal::None.
int refusalText(EdsPdo::Refusal refusal);

// The largest PDO the converter's tables hold, in bytes.
inline constexpr int kMaxPdoBytes = 8;

}  // namespace tessellor::eds

#pragma once

#include <QString>

#include "text/result.h"

namespace tessellor::update {

// Whether a device can answer at `address` (host order), typed as `typed`; the failure says why
// not: the unspecified address, the broadcast address, a multicast group or the reserved range
// above them. Loopback addresses are allowed, for a stand-in device on this computer.
Status checkDeviceAddress(quint32 address, const QString& typed);

// The converter's address that the configuration's ParGen.xml at `parGenPath` gives it, dotted;
// empty when the file is missing or cannot be read, DHCP gives the address, or a byte is not 0
// to 255.
QString configuredDeviceAddress(const QString& parGenPath);

// The address the update dialog proposes: the configuration's own, else `lastUsed`.
QString proposedDeviceAddress(const QString& parGenPath, const QString& lastUsed);

}  // namespace tessellor::update

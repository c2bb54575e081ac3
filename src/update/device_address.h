#pragma once

#include <QString>

#include "text/message.h"

namespace tessellor::update {

// Why no device can answer at `address` (host order), typed as `typed`: the unspecified
// address, the broadcast address, a multicast group or the reserved range above them. An empty
// message for an address a device can have; loopback addresses are allowed, for a stand-in
// device on this computer.
Message notADeviceAddress(quint32 address, const QString& typed);

}  // namespace tessellor::update

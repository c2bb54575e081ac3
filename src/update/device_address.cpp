#include "update/device_address.h"

#include "update/update_texts.h"

namespace tessellor::update {
namespace {

constexpr quint32 kUnspecified = 0x00000000;
constexpr quint32 kBroadcast = 0xFFFFFFFF;

// The first byte of an address decides its class: 224-239 multicast, 240-255 reserved.
int reasonFor(quint32 address) {
    const quint32 firstByte = address >> 24;
    if (address == kUnspecified)
        return texts::kUnspecifiedAddress;
    if (address == kBroadcast)
        return texts::kBroadcastAddress;
    if (firstByte >= 224 && firstByte <= 239)
        return texts::kMulticastAddress;
    if (firstByte >= 240)
        return texts::kReservedAddress;
    return -1;
}

}  // namespace

Message notADeviceAddress(quint32 address, const QString& typed) {
    const int reason = reasonFor(address);
    if (reason < 0)
        return {};
    return Message(texts::kNotADevice).value(typed).text(texts::kNotADeviceBecause).text(reason);
}

}  // namespace tessellor::update

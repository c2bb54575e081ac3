/*
 * Decides whether a numeric IPv4 address can belong to a device, and reads the converter's address
 * from the general parameters file. reasonFor sorts an address into a class, and
 * checkDeviceAddress turns that class into a message naming the text as typed.
 * configuredDeviceAddress reads four byte fields from the file, and proposedDeviceAddress falls
 * back to the last used address when that read yields nothing.
 */
#include "update/device_address.h"

#include <QFileInfo>
#include <QStringList>

#include "base/integer_text.h"
#include "project/general_parameters.h"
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

Status checkDeviceAddress(quint32 address, const QString& typed) {
    const int reason = reasonFor(address);
    if (reason < 0)
        return {};
    return Message(texts::kNotADevice).value(typed).text(texts::kNotADeviceBecause).text(reason);
}

QString configuredDeviceAddress(const QString& parGenPath) {
    if (!QFileInfo(parGenPath).isFile())
        return {};
    const Result<par_gen::GeneralParameters> parameters =
        par_gen::GeneralParameters::load(parGenPath);
    // A DHCP configuration has no fixed address, so nothing is proposed for it.
    if (!parameters || parameters->flag(par_gen::kDhcpCable))
        return {};
    QStringList bytes;
    for (int index = 0; index < 4; ++index) {
        const std::optional<std::int32_t> byte =
            readInt32(parameters->text(par_gen::addressByte(par_gen::kIp1, index)));
        // A byte that is unreadable or outside 0 to 255 discards the whole address, so no partial
        // address is ever proposed.
        if (!byte || *byte < 0 || *byte > 255)
            return {};
        bytes << QString::number(*byte);
    }
    return bytes.join(u'.');
}

QString proposedDeviceAddress(const QString& parGenPath, const QString& lastUsed) {
    const QString configured = configuredDeviceAddress(parGenPath);
    return configured.isEmpty() ? lastUsed : configured;
}

}  // namespace tessellor::update

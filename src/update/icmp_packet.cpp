/*
 * Builds and parses IPv4 ICMP echo messages and reads dotted addresses. read16 and put16 handle
 * big-endian 16-bit fields, and checksum computes the internet checksum. echoRequest lays out the
 * header followed by the data. readEchoReply finds the ICMP message after an optional IP header.
 */
#include "update/icmp_packet.h"

#include <QStringList>

namespace tessellor::update {
namespace {

constexpr quint8 kEchoRequest = 8;
constexpr quint8 kEchoReply = 0;
constexpr qsizetype kHeaderSize = 8;

// Fields are in network order: the bytes 0x12, 0x34 read as 0x1234.
quint16 read16(const QByteArray& bytes, qsizetype at) {
    return static_cast<quint16>((static_cast<quint8>(bytes[at]) << 8) |
                                static_cast<quint8>(bytes[at + 1]));
}

void put16(QByteArray& bytes, qsizetype at, quint16 value) {
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

// The internet checksum: the ones' complement of the ones' complement sum of 16-bit words.
quint16 checksum(const QByteArray& bytes) {
    quint32 sum = 0;
    for (qsizetype at = 0; at + 1 < bytes.size(); at += 2)
        sum += read16(bytes, at);
    if (bytes.size() % 2)
        sum += static_cast<quint32>(static_cast<quint8>(bytes.back())) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<quint16>(~sum);
}

}  // namespace

std::optional<quint32> ipv4FromText(const QString& text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    quint32 address = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return std::nullopt;
        int value = 0;
        for (const QChar digit : part) {
            if (digit < u'0' || digit > u'9')
                return std::nullopt;
            // Only ASCII digits count, and a part has at most three of them; "1e2" is rejected
            // here, and "256" is rejected below.
            value = value * 10 + (digit.unicode() - u'0');
        }
        if (value > 255)
            return std::nullopt;
        address = (address << 8) | static_cast<quint32>(value);
    }
    return address;
}

QByteArray echoRequest(quint16 identifier, quint16 sequence, const QByteArray& data) {
    QByteArray packet(kHeaderSize, '\0');
    packet[0] = static_cast<char>(kEchoRequest);
    put16(packet, 4, identifier);
    put16(packet, 6, sequence);
    packet += data;
    // The checksum covers the whole packet while its own field is still zero, so it must be set
    // last.
    put16(packet, 2, checksum(packet));
    return packet;
}

std::optional<EchoReply> readEchoReply(const QByteArray& datagram, bool withIpHeader) {
    qsizetype start = 0;
    if (withIpHeader) {
        if (datagram.isEmpty())
            return std::nullopt;
        // The low four bits of the first IP byte give the header length in 32-bit words, so 0x45
        // gives 20 bytes.
        start = (static_cast<quint8>(datagram[0]) & 0x0F) * 4;
    }
    // A header length past the end makes the remaining size negative, so such a datagram is
    // rejected as well. The code byte after the type must also be 0.
    if (datagram.size() - start < kHeaderSize ||
        static_cast<quint8>(datagram[start]) != kEchoReply || datagram[start + 1] != 0)
        return std::nullopt;
    return EchoReply{read16(datagram, start + 4), read16(datagram, start + 6),
                     datagram.size() - start - kHeaderSize};
}

}  // namespace tessellor::update

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// IPv4 ICMP echo messages.
namespace tessellor::update {

// A dotted IPv4 address of four decimal parts from 0 to 255 (leading zeros read as decimal), as
// a number in host order; nothing else is a usable host.
std::optional<quint32> ipv4FromText(const QString& text);

// An echo request (type 8) with its checksum.
QByteArray echoRequest(quint16 identifier, quint16 sequence, const QByteArray& data);

struct EchoReply {
    quint16 identifier;
    quint16 sequence;
    qsizetype dataSize;
};

// The echo reply (type 0) in `datagram`, or nothing for any other packet. A raw socket hands
// packets over with their IP header first, a ping socket without.
std::optional<EchoReply> readEchoReply(const QByteArray& datagram, bool withIpHeader);

}  // namespace tessellor::update

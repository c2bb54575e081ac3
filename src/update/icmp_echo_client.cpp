/*
 * Implements the echo client over platform ICMP sockets. SocketChannel owns one socket and adapts
 * the platform calls, and openSocketChannel opens one or reports the system error. IcmpEchoClient
 * opens its channel on setHost, trying a ping socket before a raw one. send builds a request with
 * the process identifier and a rising sequence number, and awaitReply drops every datagram that
 * does not answer that last request.
 */
#include "update/icmp_echo_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstring>

#include "update/icmp_packet.h"

namespace tessellor::update {
namespace {

class SocketChannel : public IcmpChannel {
  public:
    SocketChannel(int socket, platform::IcmpSocketKind kind) : socket_(socket), kind_(kind) {}
    // The channel owns the socket and closes it here. Copying is deleted so that no two channels
    // close the same socket.
    ~SocketChannel() override { platform::closeSocket(socket_); }
    SocketChannel(const SocketChannel&) = delete;
    SocketChannel& operator=(const SocketChannel&) = delete;

    bool withIpHeader() const override { return kind_ == platform::IcmpSocketKind::Raw; }
    Status send(quint32 address, const QByteArray& message) override {
        if (const QString reason = platform::sendIcmp(socket_, address, message); !reason.isEmpty())
            return Message().value(reason);
        return {};
    }
    QByteArray receive(int waitMs, quint32& from) override {
        return platform::receiveIcmp(socket_, waitMs, from);
    }
    quint16 replyIdentifier(quint16 sent) const override {
        // A raw socket keeps the identifier as it was sent; for a ping socket the platform reports
        // the identifier the system uses instead.
        return withIpHeader() ? sent : platform::pingSocketIdentifier(socket_);
    }

  private:
    int socket_;
    platform::IcmpSocketKind kind_;
};

}  // namespace

OpenedChannel openSocketChannel(platform::IcmpSocketKind kind) {
    int error = 0;
    const int socket = platform::openIcmpSocket(kind, error);
    if (socket < 0)
        return Message().value(QString::fromLocal8Bit(std::strerror(error)));
    return std::unique_ptr<IcmpChannel>(std::make_unique<SocketChannel>(socket, kind));
}

IcmpEchoClient::IcmpEchoClient(ChannelOpener opener)
    : opener_(std::move(opener)),
      identifier_(static_cast<quint16>(QCoreApplication::applicationPid())) {}

Status IcmpEchoClient::setHost(quint32 address) {
    host_ = address;
    return openChannel();
}

// A ping socket where the system allows one, else a raw socket; the reason of the last refusal.
Status IcmpEchoClient::openChannel() {
    // Once open, the channel is kept: later setHost calls only change host_ and never reopen it.
    if (channel_)
        return {};
    OpenedChannel opened = opener_(platform::IcmpSocketKind::Ping);
    if (!opened)
        opened = opener_(platform::IcmpSocketKind::Raw);
    if (!opened)
        return opened.error();
    channel_ = std::move(*opened);
    return {};
}

Status IcmpEchoClient::send(const QByteArray& data) {
    // Each request gets a new sequence number, so a late reply to an earlier request no longer
    // matches. The number wraps from 65535 to 0.
    ++sequence_;
    const Status sent = channel_->send(host_, echoRequest(identifier_, sequence_, data));
    if (sent)
        replyIdentifier_ = channel_->replyIdentifier(identifier_);
    return sent;
}

qsizetype IcmpEchoClient::awaitReply(int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired()) {
        quint32 from = 0;
        const QByteArray datagram = channel_->receive(int(deadline.remainingTime()), from);
        // An empty datagram means nothing came in the time left, so waiting stops at once.
        if (datagram.isEmpty())
            return 0;
        const std::optional<EchoReply> reply = readEchoReply(datagram, channel_->withIpHeader());
        // Other ICMP traffic, replies from other hosts and stale replies are skipped, and the loop
        // waits again for the time that remains.
        if (reply && from == host_ && reply->identifier == replyIdentifier_ &&
            reply->sequence == sequence_)
            return datagram.size();
    }
    return 0;
}

}  // namespace tessellor::update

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
    ~SocketChannel() override { platform::closeSocket(socket_); }
    SocketChannel(const SocketChannel&) = delete;
    SocketChannel& operator=(const SocketChannel&) = delete;

    bool withIpHeader() const override { return kind_ == platform::IcmpSocketKind::Raw; }
    QString send(quint32 address, const QByteArray& message) override {
        return platform::sendIcmp(socket_, address, message);
    }
    QByteArray receive(int waitMs, quint32& from) override {
        return platform::receiveIcmp(socket_, waitMs, from);
    }
    quint16 replyIdentifier(quint16 sent) const override {
        return withIpHeader() ? sent : platform::pingSocketIdentifier(socket_);
    }

  private:
    int socket_;
    platform::IcmpSocketKind kind_;
};

}  // namespace

std::unique_ptr<IcmpChannel> openSocketChannel(platform::IcmpSocketKind kind, QString& reason) {
    int error = 0;
    const int socket = platform::openIcmpSocket(kind, error);
    if (socket < 0) {
        reason = QString::fromLocal8Bit(std::strerror(error));
        return nullptr;
    }
    return std::make_unique<SocketChannel>(socket, kind);
}

IcmpEchoClient::IcmpEchoClient(ChannelOpener opener)
    : opener_(std::move(opener)),
      identifier_(static_cast<quint16>(QCoreApplication::applicationPid())) {}

EchoClient::Ready IcmpEchoClient::setHost(const QString& host, QString& reason) {
    const std::optional<quint32> address = ipv4FromText(host);
    if (!address)
        return Ready::HostUnusable;
    host_ = *address;
    return openChannel(reason) ? Ready::Yes : Ready::NotPermitted;
}

bool IcmpEchoClient::openChannel(QString& reason) {
    if (!channel_)
        channel_ = opener_(platform::IcmpSocketKind::Ping, reason);
    if (!channel_)
        channel_ = opener_(platform::IcmpSocketKind::Raw, reason);
    return channel_ != nullptr;
}

QString IcmpEchoClient::send(const QByteArray& data) {
    ++sequence_;
    const QString reason = channel_->send(host_, echoRequest(identifier_, sequence_, data));
    if (reason.isEmpty())
        replyIdentifier_ = channel_->replyIdentifier(identifier_);
    return reason;
}

qsizetype IcmpEchoClient::awaitReply(int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired()) {
        quint32 from = 0;
        const QByteArray datagram = channel_->receive(int(deadline.remainingTime()), from);
        if (datagram.isEmpty())
            return 0;
        const std::optional<EchoReply> reply = readEchoReply(datagram, channel_->withIpHeader());
        if (reply && from == host_ && reply->identifier == replyIdentifier_ &&
            reply->sequence == sequence_)
            return datagram.size();
    }
    return 0;
}

}  // namespace tessellor::update

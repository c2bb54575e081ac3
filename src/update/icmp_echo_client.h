#pragma once

#include <functional>
#include <memory>

#include "base/platform.h"
#include "update/echo_client.h"

namespace tessellor::update {

// One open ICMP socket, as the echo client uses it.
class IcmpChannel {
  public:
    virtual ~IcmpChannel() = default;

    // Raw sockets deliver each packet with its IP header first.
    virtual bool withIpHeader() const = 0;
    // A failure holds the system's reason.
    virtual Status send(quint32 address, const QByteArray& message) = 0;
    // The next datagram within `waitMs`, empty when none came; its sender in `from`.
    virtual QByteArray receive(int waitMs, quint32& from) = 0;
    // The identifier that replies to a request sent with `sent` carry: a ping socket's
    // system replaces it with its own.
    virtual quint16 replyIdentifier(quint16 sent) const = 0;
};

// Opens a channel of the kind asked for; a failure holds the system's reason.
using OpenedChannel = Result<std::unique_ptr<IcmpChannel>>;
using ChannelOpener = std::function<OpenedChannel(platform::IcmpSocketKind)>;

// A channel over a real socket of the platform.
OpenedChannel openSocketChannel(platform::IcmpSocketKind kind);

// The echo client over ICMP sockets: a ping socket, which needs no privilege where the system
// allows it, else a raw socket. Replies count only when they come from the host and carry the
// identifier and sequence number of the last request.
class IcmpEchoClient : public EchoClient {
  public:
    explicit IcmpEchoClient(ChannelOpener opener = openSocketChannel);

    Status setHost(quint32 address) override;
    Status send(const QByteArray& data) override;
    qsizetype awaitReply(int waitMs) override;

  private:
    Status openChannel();

    ChannelOpener opener_;
    std::unique_ptr<IcmpChannel> channel_;
    quint32 host_ = 0;
    quint16 identifier_;
    quint16 sequence_ = 0;
    quint16 replyIdentifier_ = 0;
};

}  // namespace tessellor::update

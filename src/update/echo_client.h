#pragma once

#include <QByteArray>
#include <QString>

namespace tessellor::update {

// Sends ICMP echo requests to one host and waits for their replies. The reachability check
// runs over it; tests replace it with a scripted stand-in.
class EchoClient {
  public:
    enum class Ready { Yes, HostUnusable, NotPermitted };

    virtual ~EchoClient() = default;

    // Aims the next requests at `host`, a dotted IPv4 address. NotPermitted when this computer
    // lets the program send no echo request at all; `reason` then says why.
    virtual Ready setHost(const QString& host, QString& reason) = 0;
    // Sends one echo request carrying `data`. Returns an empty text when it was sent, else the
    // system's reason (no route to the host, a network that is down).
    virtual QString send(const QByteArray& data) = 0;
    // Waits up to `waitMs` for the reply to the last request: the bytes it holds, or 0 when
    // none came in that time.
    virtual qsizetype awaitReply(int waitMs) = 0;
};

}  // namespace tessellor::update

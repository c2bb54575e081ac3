#pragma once

#include <QByteArray>

#include "text/result.h"

namespace tessellor::update {

// Sends ICMP echo requests to one host and waits for their replies. The reachability check
// runs over it; tests replace it with a scripted stand-in.
class EchoClient {
  public:
    virtual ~EchoClient() = default;

    // Aims the next requests at `address` (host order). Fails when this computer lets the
    // program send no echo request at all, with the system's reason.
    virtual Status setHost(quint32 address) = 0;
    // Sends one echo request carrying `data`. A failure holds the system's reason (no route to
    // the host, a network that is down).
    virtual Status send(const QByteArray& data) = 0;
    // Waits up to `waitMs` for the reply to the last request: the bytes it holds, or 0 when
    // none came in that time.
    virtual qsizetype awaitReply(int waitMs) = 0;
};

}  // namespace tessellor::update

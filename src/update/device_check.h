#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "text/message.h"
#include "update/echo_client.h"

namespace tessellor {
class Messenger;
}

namespace tessellor::update {

// Checks with ICMP echo requests that the device answers: one request at a time, each given
// 400 ms, until two replies have come or 5000 ms have passed. Each attempt's outcome replaces
// the one before, so the last attempt decides.
class DeviceCheck {
  public:
    // Milliseconds from any fixed point; tests drive a clock of their own.
    using Clock = std::function<qint64()>;
    static qint64 steadyClock();

    static constexpr int kAttemptMs = 400;
    static constexpr int kCheckMs = 5000;
    static constexpr int kSliceMs = 10;

    // `keepPainting` runs at least once per attempt and every 10 ms while one waits.
    DeviceCheck(EchoClient& client, std::function<void()> keepPainting, Clock clock = steadyClock);

    // True when the last attempt got a reply. A text that is no address, an address no device
    // can have, or a request that cannot be sent ends the check with false and leaves ping_res
    // as it was; no request goes out to an address refused.
    bool Send_Ping(const QString& host);

    // 0 no attempt ended yet, 1 the last attempt got a reply, 2 it did not.
    int ping_res() const { return ping_res_; }

    // Tells the user why the last check returned false, naming the address: the device did not
    // answer (a warning); the fields form no address; no device can have it; the system sends
    // no echo request there, or none at all.
    void showFailure(Messenger& messenger) const;

  private:
    void PingReply(qsizetype bytesReceived);
    bool canCheck(const QString& host);
    bool attempt(const QString& host);
    bool fail(Message failure);

    EchoClient& client_;
    std::function<void()> keepPainting_;
    Clock clock_;
    int ping_res_ = 0;
    QString host_;
    std::optional<Message> failure_;  // why the check could not run, when it could not
};

}  // namespace tessellor::update

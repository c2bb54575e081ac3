#pragma once

#include <QString>
#include <functional>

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

    // True when the last attempt got a reply. A host the client cannot use, or a request that
    // cannot be sent, ends the check with false and leaves ping_res as it was.
    bool Send_Ping(const QString& host);

    // 0 no attempt ended yet, 1 the last attempt got a reply, 2 it did not.
    int ping_res() const { return ping_res_; }

    // Tells the user why the last check returned false: the device did not answer (a warning),
    // the echo requests are not allowed on this computer, or the address cannot be used.
    void showFailure(Messenger& messenger) const;

  private:
    void PingReply(qsizetype bytesReceived);
    bool attempt(const QByteArray& data);

    EchoClient& client_;
    std::function<void()> keepPainting_;
    Clock clock_;
    int ping_res_ = 0;
    bool notPermitted_ = false;
    QString notPermittedReason_;
};

}  // namespace tessellor::update

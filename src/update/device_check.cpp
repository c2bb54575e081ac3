/*
 * Runs the reachability check of a device over an EchoClient. Send_Ping first validates the text
 * through canCheck, then repeats attempt; each attempt sends one request and polls for its reply
 * in 10 ms slices while keepPainting runs. PingReply records each outcome in ping_res_. A refusal
 * goes through fail into failure_, which showFailure later shows as an error, while a plain lack
 * of answer becomes a warning.
 */
#include "update/device_check.h"

#include <chrono>

#include "text/messenger.h"
#include "text/text_indices.h"
#include "update/device_address.h"
#include "update/icmp_packet.h"
#include "update/update_texts.h"

namespace tessellor::update {

qint64 DeviceCheck::steadyClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

DeviceCheck::DeviceCheck(EchoClient& client, std::function<void()> keepPainting, Clock clock)
    : client_(client), keepPainting_(std::move(keepPainting)), clock_(std::move(clock)) {}

bool DeviceCheck::Send_Ping(const QString& host) {
    // These are reset on each call, so that showFailure reports this check and not an earlier one.
    ping_res_ = 0;
    host_ = host;
    failure_.reset();
    const qint64 start = clock_();
    if (!canCheck(host))
        return false;
    int replies = 0;
    do {
        if (!attempt(host))
            return false;
        if (ping_res_ == 1)
            ++replies;
    } while (replies < 2 && clock_() - start <= kCheckMs);
    return ping_res_ == 1;
}

// The address typed must be one a device can have, and the system must let the client send.
bool DeviceCheck::canCheck(const QString& host) {
    const std::optional<quint32> address = ipv4FromText(host);
    if (!address)
        return fail(Message(texts::kCheckTheAddress).text(texts::kReasonSeparator).value(host));
    if (const Status usable = checkDeviceAddress(*address, host); !usable)
        return fail(usable.error());
    if (const Status ready = client_.setHost(*address); !ready)
        return fail(Message(texts::kEchoNotPermitted).append(ready.error()));
    return true;
}

bool DeviceCheck::fail(Message failure) {
    failure_ = std::move(failure);
    return false;
}

// One request carrying the address text, waited for in short slices so that the window keeps
// painting.
bool DeviceCheck::attempt(const QString& host) {
    const qint64 sent = clock_();
    if (const Status request = client_.send(host.toUtf8()); !request) {
        return fail(Message(texts::kEchoNotSent)
                        .value(host)
                        .text(texts::kEchoNotSentBecause)
                        .append(request.error()));
    }
    qsizetype received = 0;
    do {
        received = client_.awaitReply(kSliceMs);
        if (keepPainting_)
            keepPainting_();
    } while (received == 0 && clock_() - sent <= kAttemptMs);
    // An attempt with no reply still returns true; only a send failure stops the check early.
    PingReply(received);
    return true;
}

void DeviceCheck::PingReply(qsizetype bytesReceived) {
    ping_res_ = bytesReceived > 0 ? 1 : 2;
}

void DeviceCheck::showFailure(Messenger& messenger) const {
    if (failure_)
        messenger.error(*failure_);
    else
        messenger.warning(Message(texts::kDeviceNotFound).text(texts::kNoAnswerFrom).value(host_));
}

}  // namespace tessellor::update

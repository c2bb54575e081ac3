#include "update/device_check.h"

#include <chrono>

#include "text/messenger.h"
#include "update/update_texts.h"

namespace tessellor::update {

qint64 DeviceCheck::steadyClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

DeviceCheck::DeviceCheck(EchoClient& client, std::function<void()> keepPainting, Clock clock)
    : client_(client), keepPainting_(std::move(keepPainting)), clock_(std::move(clock)) {}

bool DeviceCheck::Send_Ping(const QString& host) {
    ping_res_ = 0;
    notPermitted_ = false;
    const qint64 start = clock_();
    const EchoClient::Ready ready = client_.setHost(host, notPermittedReason_);
    if (ready != EchoClient::Ready::Yes) {
        notPermitted_ = ready == EchoClient::Ready::NotPermitted;
        return false;
    }
    const QByteArray data = host.toUtf8();
    int replies = 0;
    do {
        if (!attempt(data))
            return false;
        if (ping_res_ == 1)
            ++replies;
    } while (replies < 2 && clock_() - start <= kCheckMs);
    return ping_res_ == 1;
}

// One request, waited for in short slices so that the window keeps painting.
bool DeviceCheck::attempt(const QByteArray& data) {
    const qint64 sent = clock_();
    if (!client_.send(data))
        return false;
    qsizetype received = 0;
    do {
        received = client_.awaitReply(kSliceMs);
        if (keepPainting_)
            keepPainting_();
    } while (received == 0 && clock_() - sent <= kAttemptMs);
    PingReply(received);
    return true;
}

void DeviceCheck::PingReply(qsizetype bytesReceived) {
    ping_res_ = bytesReceived > 0 ? 1 : 2;
}

void DeviceCheck::showFailure(Messenger& messenger) const {
    if (ping_res_ == 2)
        messenger.warning(Message(texts::kDeviceNotFound));
    else if (notPermitted_)
        messenger.error(Message(texts::kEchoNotPermitted).value(notPermittedReason_));
    else
        messenger.error(Message(texts::kCheckTheAddress));
}

}  // namespace tessellor::update

#pragma once

#include <QByteArrayList>
#include <QStringList>
#include <deque>
#include <functional>

#include "update/device_check.h"
#include "update/echo_client.h"

namespace tessellor::testing {

// An echo client for tests that answers from a script and keeps a clock of its own: waiting
// for a reply moves the clock on instead of sleeping, so a check of 5000 ms runs at once.
class ScriptedEchoClient : public update::EchoClient {
  public:
    bool permitted = true;     // false: the system lets the program send no echo request
    std::deque<bool> answers;  // one per request; once used up, `answerLater` holds
    bool answerLater = false;
    QString sendRefusal;  // the system's reason for refusing every request, when set
    qint64 now = 0;
    std::function<void()> whileWaiting;  // runs each time a reply is waited for

    QStringList hosts;
    QByteArrayList requests;

    update::DeviceCheck::Clock clock() {
        return [this] { return now; };
    }

    // `address` (host order) dotted, as `hosts` lists it.
    static QString dotted(quint32 address) {
        return QStringLiteral("%1.%2.%3.%4")
            .arg(address >> 24)
            .arg(address >> 16 & 0xFF)
            .arg(address >> 8 & 0xFF)
            .arg(address & 0xFF);
    }

    Status setHost(quint32 address) override {
        hosts << dotted(address);
        if (!permitted)
            return Message().value(QStringLiteral("Operation not permitted"));
        return {};
    }
    Status send(const QByteArray& data) override {
        if (!sendRefusal.isEmpty())
            return Message().value(sendRefusal);
        requests << data;
        answering_ = answerLater;
        if (!answers.empty()) {
            answering_ = answers.front();
            answers.pop_front();
        }
        return {};
    }
    qsizetype awaitReply(int waitMs) override {
        if (whileWaiting)
            whileWaiting();
        if (answering_) {
            now += 2;
            return 48;
        }
        now += waitMs;
        return 0;
    }

  private:
    bool answering_ = false;
};

}  // namespace tessellor::testing

#include "app/start_program.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "app/platform.h"

namespace tessellor {

void Start_Program(const QString& NomeSW, const QString& Parameter, bool /*tipo*/, int waitMs) {
    // A detached start: the program outlives this routine and is never killed by it.
    qint64 pid = 0;
    if (!QProcess::startDetached(NomeSW, QProcess::splitCommand(Parameter), QString(), &pid)) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    constexpr int kPollMs = 10;
    while (platform::processExists(pid)) {
        if (clock.elapsed() >= waitMs)
            return;
        QThread::msleep(kPollMs);
    }
    QThread::msleep(kPollMs);
}

}  // namespace tessellor

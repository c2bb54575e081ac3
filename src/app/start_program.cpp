#include "app/start_program.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "base/platform.h"

namespace tessellor {

QString Start_Program(const QString& NomeSW, const QString& Parameter, bool /*tipo*/, int waitMs,
                      const std::function<void()>& whileWaiting) {
    // A detached start: the program outlives this routine and is never killed by it.
    QProcess process;
    process.setProgram(NomeSW);
    process.setArguments(QProcess::splitCommand(Parameter));
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return process.errorString();
    QElapsedTimer clock;
    clock.start();
    constexpr int kPollMs = 10;
    while (platform::processExists(pid)) {
        if (clock.elapsed() >= waitMs)
            return {};
        if (whileWaiting)
            whileWaiting();
        QThread::msleep(kPollMs);
    }
    QThread::msleep(kPollMs);
    return {};
}

}  // namespace tessellor

#include "app/start_program.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "base/platform.h"

namespace tessellor {

// The program is a child of ours, so that its exit status can be collected; no process object
// owns it, so nothing stops it when the wait ends or when this program does.
ProgramRun Start_Program(const QString& NomeSW, const QString& Parameter, bool /*tipo*/, int waitMs,
                         const std::function<void()>& whileWaiting) {
    QString reason;
    const qint64 pid = platform::startChild(NomeSW, QProcess::splitCommand(Parameter), reason);
    if (pid < 0)
        return {ProgramRun::End::NotStarted, 0, reason};
    QElapsedTimer clock;
    clock.start();
    constexpr int kPollMs = 10;
    for (;;) {
        const platform::ChildEnd end = platform::childEnd(pid);
        if (end.ended) {
            QThread::msleep(kPollMs);
            return {end.signalled ? ProgramRun::End::Signalled : ProgramRun::End::Exited,
                    end.status,
                    {}};
        }
        if (clock.elapsed() >= waitMs) {
            platform::collectWhenEnded(pid);
            return {ProgramRun::End::StillRunning, 0, {}};
        }
        if (whileWaiting)
            whileWaiting();
        QThread::msleep(kPollMs);
    }
}

}  // namespace tessellor

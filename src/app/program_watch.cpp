#include "app/program_watch.h"

#include <QDeadlineTimer>

#include "base/platform.h"

namespace tessellor {
namespace {

constexpr int kPollMs = 20;

}  // namespace

qint64 ProgramWatch::steadyClock() {
    return QDeadlineTimer::current(Qt::PreciseTimer).deadline();
}

ProgramWatch::ProgramWatch(QObject* parent, Clock clock)
    : QObject(parent), clock_(std::move(clock)) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &ProgramWatch::look);
}

ProgramWatch::~ProgramWatch() {
    stopWatching(false);
}

void ProgramWatch::start(const QString& program, const QStringList& arguments, int waitMs) {
    QString reason;
    const qint64 pid = platform::startChild(program, arguments, reason);
    if (pid < 0) {
        Q_EMIT ended({ProgramRun::End::NotStarted, 0, reason});
        return;
    }
    pid_ = pid;
    waitMs_ = waitMs;
    started_ = clock_();
    poll_.start();
}

void ProgramWatch::stopWatching(bool end) {
    if (pid_ < 0)
        return;
    poll_.stop();
    if (end)
        platform::endChild(pid_);
    platform::collectWhenEnded(pid_);
    pid_ = -1;
}

void ProgramWatch::look() {
    const platform::ChildEnd end = platform::childEnd(pid_);
    if (end.ended) {
        pid_ = -1;
        finish(
            {end.signalled ? ProgramRun::End::Signalled : ProgramRun::End::Exited, end.status, {}});
    } else if (clock_() - started_ >= waitMs_) {
        platform::collectWhenEnded(pid_);
        pid_ = -1;
        finish({ProgramRun::End::StillRunning, 0, {}});
    }
}

void ProgramWatch::finish(const ProgramRun& run) {
    poll_.stop();
    Q_EMIT ended(run);
}

}  // namespace tessellor

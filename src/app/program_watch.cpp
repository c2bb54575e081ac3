/*
 * Starts a child program and looks at it from a timer every 20 ms until it ends or its time runs
 * out, then emits ended once with how it fared. notStartedReason turns the error number of a
 * failed start into a message for the user. pid_ is -1 whenever nothing is watched, and each path
 * that stops watching resets it, so look, stopWatching and the destructor act only on a watched
 * child.
 */
#include "app/program_watch.h"

#include <QDeadlineTimer>
#include <cerrno>

#include "base/platform.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

constexpr int kPollMs = 20;

}  // namespace

Message notStartedReason(const ProgramRun& run) {
    switch (run.status) {
        case ENOENT:
            return Message(texts::kNoSuchFile);
        case EACCES:
        case EPERM:
            return Message(texts::kPermissionDenied);
        case ENOEXEC:
            return Message(texts::kNotAProgram);
        case ENOTDIR:
            return Message(texts::kPathThroughFile);
        case ETXTBSY:
            return Message(texts::kFileBeingWritten);
        case ELOOP:
            return Message(texts::kTooManyLinks);
        case ENAMETOOLONG:
            return Message(texts::kNameTooLong);
        case ENOMEM:
            return Message(texts::kOutOfMemory);
        default:
            // Any other error number is shown through the system's own words held in `reason`.
            return Message(texts::kSystemSaysOpen).value(run.reason).text(texts::kSystemSaysClose);
    }
}

qint64 ProgramWatch::steadyClock() {
    // The current deadline of a monotonic timer gives milliseconds that wall-clock changes do not
    // move.
    return QDeadlineTimer::current(Qt::PreciseTimer).deadline();
}

ProgramWatch::ProgramWatch(QObject* parent, Clock clock)
    : QObject(parent), clock_(std::move(clock)) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &ProgramWatch::look);
}

ProgramWatch::~ProgramWatch() {
    // Destroying the watch stops the timer but does not ask the child to end.
    stopWatching(false);
}

void ProgramWatch::start(const QString& program, const QStringList& arguments, int waitMs) {
    int error = 0;
    const qint64 pid = platform::startChild(program, arguments, error);
    if (pid < 0) {
        // Nothing is stored on failure and ended is emitted before start returns, so a slot must
        // be connected beforehand.
        Q_EMIT ended({ProgramRun::End::NotStarted, error, platform::errorText(error)});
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
    // Cleared last, so isWatching turns false and a second call returns at once.
    pid_ = -1;
}

void ProgramWatch::look() {
    const platform::ChildEnd end = platform::childEnd(pid_);
    if (end.ended) {
        // Cleared before finish emits, so a slot may call start again for a new program.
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
    // The timer stops before the signal, so a start from a slot restarts it afresh.
    poll_.stop();
    Q_EMIT ended(run);
}

}  // namespace tessellor

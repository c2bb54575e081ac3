#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "text/message.h"

namespace tessellor {

// How long the updater is watched before it is left to itself.
inline constexpr int kProgramWatchMs = 150000;

// How a watched program fared.
struct ProgramRun {
    enum class End {
        NotStarted,    // `status` is the system's error number, `reason` its words
        Exited,        // `status` is its exit status
        Signalled,     // `status` is the number of the signal that ended it
        StillRunning,  // the watch ended first; the program goes on
    };
    End end = End::NotStarted;
    int status = 0;
    QString reason;
};

// Why a program was not started, in the user's language: the table's text for a common error
// number, else the system's words, quoted and marked as the system's.
Message notStartedReason(const ProgramRun& run);

// Starts a program and watches it without holding the caller's thread: the event loop goes on
// while a timer looks at the program, and ended() reports once how it fared. The program is a
// child of ours, so that its exit status can be collected, that nothing stops when the watch
// ends unless asked to; it outlives this program if it must.
class ProgramWatch : public QObject {
    Q_OBJECT
  public:
    // Milliseconds from any fixed point; tests drive a clock of their own.
    using Clock = std::function<qint64()>;
    static qint64 steadyClock();

    explicit ProgramWatch(QObject* parent = nullptr, Clock clock = steadyClock);
    ~ProgramWatch() override;

    // Starts `program` with `arguments` and watches it for up to `waitMs`; one that cannot be
    // started is reported at once. Only while nothing is watched.
    void start(const QString& program, const QStringList& arguments = {},
               int waitMs = kProgramWatchMs);
    bool isWatching() const { return pid_ >= 0; }
    // Stops watching without a report: the program, asked to end first when `end` is set, is
    // left to itself.
    void stopWatching(bool end);

  Q_SIGNALS:
    void ended(const tessellor::ProgramRun& run);

  private:
    void look();
    void finish(const ProgramRun& run);

    qint64 pid_ = -1;
    int waitMs_ = 0;
    Clock clock_;
    qint64 started_ = 0;
    QTimer poll_;
};

}  // namespace tessellor

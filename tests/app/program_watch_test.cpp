#include "app/program_watch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <optional>

#include "support/core_application.h"

namespace tessellor {
namespace {

// Lets the event loop go on until `done` holds; false when it still does not after half a
// minute, far more than any of these waits takes.
bool eventually(const std::function<bool()>& done) {
    for (int round = 0; round < 3000 && !done(); ++round) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return done();
}

bool collected(qint64 pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0;
}

// A stand-in program that notes its process id, then runs until the test releases it (or its
// folder is gone) and notes that it finished.
class StandIn {
  public:
    static constexpr char kShell[] = "/bin/sh";
    QStringList arguments() const {
        return {"-c",
                "echo $$ > \"$1/pid.new\" && mv \"$1/pid.new\" \"$1/pid\"\n"
                "while [ ! -e \"$1/release\" ] && [ -d \"$1\" ]; do sleep 0.02; done\n"
                "touch \"$1/finished\"\n",
                "stand-in", dir_.path()};
    }
    // Its process id once it runs, or -1.
    qint64 pid() const {
        QFile noted(dir_.filePath("pid"));
        if (!eventually([&] { return noted.exists(); }) || !noted.open(QIODevice::ReadOnly))
            return -1;
        return noted.readAll().trimmed().toLongLong();
    }
    void release() const {
        QFile released(dir_.filePath("release"));
        EXPECT_TRUE(released.open(QIODevice::WriteOnly));
    }
    bool finished() const { return QFile::exists(dir_.filePath("finished")); }

  private:
    QTemporaryDir dir_;
};

// The watch reads a clock of the test's, which stands still unless the test moves it.
class ProgramWatchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::coreApplication(); }
    // Watches `program` until its end is reported; the clock never reaches the limit.
    ProgramRun watched(const QString& program, const QStringList& arguments) {
        std::optional<ProgramRun> run;
        const QMetaObject::Connection reporting = QObject::connect(
            &watch, &ProgramWatch::ended, &watch, [&](const ProgramRun& ended) { run = ended; });
        watch.start(program, arguments);
        while (!run)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QObject::disconnect(reporting);
        return *run;
    }

    qint64 now = 0;
    int clockReads = 0;  // once at the start, then once each time the watch finds it running
    ProgramWatch watch{nullptr, [this] {
                           ++clockReads;
                           return now;
                       }};
};

// Stand-in programs for each way a program can end.
TEST_F(ProgramWatchTest, ReportsHowTheProgramEnded) {
    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    const struct {
        QString command;
        ProgramRun::End end;
        int status;
    } cases[] = {
        {"touch '" + marker + "'", ProgramRun::End::Exited, 0},
        {"exit 3", ProgramRun::End::Exited, 3},
        {"kill -KILL $$", ProgramRun::End::Signalled, SIGKILL},
        {"kill -TERM $$", ProgramRun::End::Signalled, SIGTERM},
    };
    for (const auto& c : cases) {
        const ProgramRun run = watched("/bin/sh", {"-c", c.command});
        EXPECT_EQ(run.end, c.end) << c.command.toStdString();
        EXPECT_EQ(run.status, c.status) << c.command.toStdString();
        EXPECT_FALSE(watch.isWatching());
    }
    EXPECT_TRUE(QFile::exists(marker));
}

// The watch goes on until its clock reaches the limit and ends then; the program goes on, and
// once it ends it is collected: no ended process is left behind.
TEST_F(ProgramWatchTest, StopsWatchingAtTheLimitAndLeavesTheProgramRunning) {
    const StandIn program;
    std::optional<ProgramRun> run;
    QObject::connect(&watch, &ProgramWatch::ended, &watch,
                     [&](const ProgramRun& ended) { run = ended; });
    watch.start(StandIn::kShell, program.arguments());
    now = kProgramWatchMs - 1;
    clockReads = 0;
    ASSERT_TRUE(eventually([&] { return clockReads >= 3 || run; }));
    EXPECT_FALSE(run) << "ended before the limit";
    EXPECT_TRUE(watch.isWatching());

    now = kProgramWatchMs;
    ASSERT_TRUE(eventually([&] { return run.has_value(); }));
    EXPECT_EQ(run->end, ProgramRun::End::StillRunning);
    EXPECT_FALSE(watch.isWatching());
    const qint64 pid = program.pid();
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(collected(pid)) << "the program was stopped";
    program.release();
    EXPECT_TRUE(eventually([&] { return program.finished(); }));
    EXPECT_TRUE(eventually([&] { return collected(pid); }))
        << "the ended program was not collected";
}

TEST_F(ProgramWatchTest, AProgramThatCannotStartIsReportedAtOnce) {
    const ProgramRun run = watched("/nonexistent/Ethernet_Update", {});
    EXPECT_EQ(run.end, ProgramRun::End::NotStarted);
    EXPECT_TRUE(run.reason.contains("No such file")) << run.reason.toStdString();
}

// Stopping the watch ends the program only when asked to; either way nothing is reported, and
// the program is collected once it has ended.
TEST_F(ProgramWatchTest, StoppingTheWatchEndsTheProgramOnlyWhenAsked) {
    for (const bool end : {true, false}) {
        SCOPED_TRACE(end ? "ended" : "left running");
        const StandIn program;
        bool reported = false;
        const QMetaObject::Connection reporting =
            QObject::connect(&watch, &ProgramWatch::ended, &watch, [&] { reported = true; });
        watch.start(StandIn::kShell, program.arguments());
        ASSERT_TRUE(watch.isWatching());
        const qint64 pid = program.pid();
        ASSERT_GT(pid, 0);
        watch.stopWatching(end);
        EXPECT_FALSE(watch.isWatching());
        if (end) {
            // Gone before it was released, so it cannot finish.
            EXPECT_TRUE(eventually([&] { return collected(pid); }))
                << "not ended, or not collected";
            program.release();
            EXPECT_FALSE(program.finished());
        } else {
            EXPECT_FALSE(collected(pid));
            program.release();
            EXPECT_TRUE(eventually([&] { return program.finished(); }));
            EXPECT_TRUE(eventually([&] { return collected(pid); })) << "not collected";
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(reported);
        QObject::disconnect(reporting);
    }
}

}  // namespace
}  // namespace tessellor

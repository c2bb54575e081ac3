#include "app/program_watch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <optional>

#include "support/core_application.h"

namespace tessellor {
namespace {

// Watches `program` with `arguments` from the event loop until its end is reported.
class ProgramWatchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::coreApplication(); }
    ProgramRun watched(const QString& program, const QStringList& arguments, int waitMs) {
        std::optional<ProgramRun> run;
        QObject::connect(&watch, &ProgramWatch::ended, &watch,
                         [&](const ProgramRun& ended) { run = ended; });
        watch.start(program, arguments, waitMs);
        while (!run)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return *run;
    }
    ProgramWatch watch;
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
        const ProgramRun run = watched("/bin/sh", {"-c", c.command}, 20000);
        EXPECT_EQ(run.end, c.end) << c.command.toStdString();
        EXPECT_EQ(run.status, c.status) << c.command.toStdString();
        EXPECT_FALSE(watch.isWatching());
    }
    EXPECT_TRUE(QFile::exists(marker));
}

// The program goes on, and once it ends it is collected: no ended process is left behind.
TEST_F(ProgramWatchTest, StopsWatchingAtTheLimitAndLeavesTheProgramRunning) {
    QTemporaryDir dir;
    const QString marker = dir.filePath("finished");
    QElapsedTimer clock;
    clock.start();
    const ProgramRun run = watched("/bin/sh", {"-c", "sleep 1; echo $$ > '" + marker + "'"}, 100);
    EXPECT_EQ(run.end, ProgramRun::End::StillRunning);
    EXPECT_GE(clock.elapsed(), 100);
    EXPECT_FALSE(QFile::exists(marker));
    for (int i = 0; i < 500 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    QFile written(marker);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the program was stopped";
    const pid_t pid = written.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 500 && ::kill(pid, 0) == 0; ++i)
        QThread::msleep(10);
    EXPECT_NE(::kill(pid, 0), 0) << "the ended program was not collected";
}

TEST_F(ProgramWatchTest, AProgramThatCannotStartIsReportedAtOnce) {
    const ProgramRun run = watched("/nonexistent/Ethernet_Update", {}, 20000);
    EXPECT_EQ(run.end, ProgramRun::End::NotStarted);
    EXPECT_TRUE(run.reason.contains("No such file")) << run.reason.toStdString();
}

// Stopping the watch ends the program only when asked to; either way nothing is reported.
TEST_F(ProgramWatchTest, StoppingTheWatchEndsTheProgramOnlyWhenAsked) {
    for (const bool end : {true, false}) {
        QTemporaryDir dir;
        const QString marker = dir.filePath("finished");
        bool reported = false;
        QObject::connect(&watch, &ProgramWatch::ended, &watch, [&] { reported = true; });
        watch.start("/bin/sh", {"-c", "sleep 0.5; touch '" + marker + "'"}, 20000);
        ASSERT_TRUE(watch.isWatching());
        watch.stopWatching(end);
        EXPECT_FALSE(watch.isWatching());
        QThread::msleep(1000);
        QCoreApplication::processEvents();
        EXPECT_FALSE(reported);
        EXPECT_EQ(QFile::exists(marker), !end) << end;
        watch.disconnect();
    }
}

}  // namespace
}  // namespace tessellor

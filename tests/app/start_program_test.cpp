/*
 * Tests Start_Program, which runs a program with one argument string and waits up to a limit in
 * milliseconds. It returns a ProgramRun saying whether the program exited, was signalled, is still
 * running or never started. The optional last argument is called while it waits. elapsedMs times
 * each call, so a prompt return can be told apart from one that waited out the limit.
 */
#include "app/start_program.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

namespace tessellor {
namespace {

// Milliseconds that work took to run.
qint64 elapsedMs(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.elapsed();
}

// Stand-in programs for each way a program can end.
TEST(StartProgram, ReportsHowTheProgramEnded) {
    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    const struct {
        QString command;
        ProgramRun::End end;
        int status;
    } cases[] = {
        {"-c \"touch '" + marker + "'\"", ProgramRun::End::Exited, 0},
        {"-c \"exit 3\"", ProgramRun::End::Exited, 3},
        {"-c \"kill -KILL $$\"", ProgramRun::End::Signalled, SIGKILL},
        {"-c \"kill -TERM $$\"", ProgramRun::End::Signalled, SIGTERM},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        // The limit is 20 seconds; a return within 10 shows the call comes back when the program
        // ends, not when the limit is reached.
        const qint64 ms =
            elapsedMs([&] { run = Start_Program("/bin/sh", c.command, false, 20000); });
        EXPECT_EQ(run.end, c.end) << c.command.toStdString();
        EXPECT_EQ(run.status, c.status) << c.command.toStdString();
        EXPECT_LT(ms, 10000);
    }
    EXPECT_TRUE(QFile::exists(marker));
}

// The program goes on, and once it ends it is collected: no ended process is left behind.
TEST(StartProgram, StopsWaitingAtTheLimitAndLeavesTheProgramRunning) {
    QTemporaryDir dir;
    const QString marker = dir.filePath("finished");
    int waits = 0;
    ProgramRun run;
    const qint64 ms = elapsedMs([&] {
        // The program sleeps a second before writing its shell's process id, so the limit of 100
        // ms is reached first.
        run = Start_Program("/bin/sh", "-c \"sleep 1; echo $$ > '" + marker + "'\"", false, 100,
                            [&] { ++waits; });
    });
    EXPECT_EQ(run.end, ProgramRun::End::StillRunning);
    EXPECT_GE(ms, 100);
    EXPECT_GT(waits, 0) << "the caller's window is given time while it waits";
    EXPECT_FALSE(QFile::exists(marker));
    // Waits up to five seconds, in steps of 10 ms, for the program that was left running to write
    // the marker.
    for (int i = 0; i < 500 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    QFile written(marker);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the program was stopped";
    const pid_t pid = written.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);
    // kill with signal 0 only tests whether the process exists, and it fails once the ended
    // process has been collected.
    for (int i = 0; i < 500 && ::kill(pid, 0) == 0; ++i)
        QThread::msleep(10);
    EXPECT_NE(::kill(pid, 0), 0) << "the ended program was not collected";
}

TEST(StartProgram, AProgramThatCannotStartReturnsTheReasonAtOnce) {
    ProgramRun run;
    const qint64 ms =
        elapsedMs([&] { run = Start_Program("/nonexistent/Ethernet_Update", "", false, 20000); });
    EXPECT_LT(ms, 10000);
    EXPECT_EQ(run.end, ProgramRun::End::NotStarted);
    // The reason carries the system's words for the failed start, which for a missing path contain
    // No such file.
    EXPECT_TRUE(run.reason.contains("No such file")) << run.reason.toStdString();
}

}  // namespace
}  // namespace tessellor

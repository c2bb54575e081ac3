#include "app/start_program.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "base/platform.h"

namespace tessellor {
namespace {

qint64 elapsedMs(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.elapsed();
}

TEST(StartProgram, ReturnsWhenTheProgramEnds) {
    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    QString reason = "not run";
    const qint64 ms = elapsedMs(
        [&] { reason = Start_Program("/bin/sh", "-c \"touch '" + marker + "'\"", false, 20000); });
    EXPECT_TRUE(reason.isEmpty());
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_LT(ms, 10000);
}

TEST(StartProgram, StopsWaitingAtTheLimitAndLeavesTheProgramRunning) {
    QTemporaryDir dir;
    const QString marker = dir.filePath("finished");
    int waits = 0;
    const qint64 ms = elapsedMs([&] {
        Start_Program("/bin/sh", "-c \"sleep 1; touch '" + marker + "'\"", false, 100,
                      [&] { ++waits; });
    });
    EXPECT_GE(ms, 100);
    EXPECT_GT(waits, 0) << "the caller's window is given time while it waits";
    EXPECT_FALSE(QFile::exists(marker));
    for (int i = 0; i < 500 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker)) << "the program was stopped";
}

TEST(StartProgram, AProgramThatCannotStartReturnsTheReasonAtOnce) {
    QString reason;
    const qint64 ms = elapsedMs(
        [&] { reason = Start_Program("/nonexistent/Ethernet_Update", "", false, 20000); });
    EXPECT_LT(ms, 10000);
    EXPECT_TRUE(reason.contains("No such file")) << reason.toStdString();
}

// Where nobody reaps orphans (a container without an init process), an ended program stays a
// zombie: the wait must count it as ended, not sit out the whole limit.
TEST(StartProgram, AnEndedButUnreapedProgramCountsAsEnded) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    for (int i = 0; i < 500 && platform::processExists(child); ++i)
        QThread::msleep(10);
    EXPECT_FALSE(platform::processExists(child));
    ::waitpid(child, nullptr, 0);

    EXPECT_TRUE(platform::processExists(::getpid()));
}

}  // namespace
}  // namespace tessellor

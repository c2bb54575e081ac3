#include "app/start_program.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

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
    const qint64 ms =
        elapsedMs([&] { Start_Program("/bin/sh", "-c \"touch '" + marker + "'\"", false, 20000); });
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_LT(ms, 10000);
}

TEST(StartProgram, StopsWaitingAtTheLimitAndLeavesTheProgramRunning) {
    QTemporaryDir dir;
    const QString marker = dir.filePath("finished");
    const qint64 ms = elapsedMs(
        [&] { Start_Program("/bin/sh", "-c \"sleep 1; touch '" + marker + "'\"", false, 100); });
    EXPECT_GE(ms, 100);
    EXPECT_FALSE(QFile::exists(marker));
    for (int i = 0; i < 500 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker)) << "the program was stopped";
}

TEST(StartProgram, MissingProgramReturnsAtOnce) {
    const qint64 ms =
        elapsedMs([] { Start_Program("/nonexistent/Ethernet_Update", "", false, 20000); });
    EXPECT_LT(ms, 10000);
}

}  // namespace
}  // namespace tessellor

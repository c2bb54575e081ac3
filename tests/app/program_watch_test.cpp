#include "app/program_watch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>

#include "base/platform.h"
#include "support/core_application.h"
#include "support/qt_printers.h"
#include "text/text_indices.h"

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

// A program the system refuses to start is reported at once, with the system's error number and
// words; the reason shown is the table's text for the number, not the system's words.
TEST_F(ProgramWatchTest, AProgramThatCannotStartIsReportedAtOnceWithItsReason) {
    QTemporaryDir dir;
    const auto written = [&](const char* name, const QByteArray& bytes,
                             QFile::Permissions permissions) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        file.setPermissions(permissions);
        return file.fileName();
    };
    const QFile::Permissions runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString script = written("script", "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner);
    const QString garbage =
        written("garbage", QByteArray("\x7f\x01\x02 not a program\n"), runnable);
    ASSERT_TRUE(QFile::link(dir.filePath("loop"), dir.filePath("loop")));
    const struct {
        const char* name;
        QString program;
        int error;
        int reason;
    } cases[] = {
        {"missing", dir.filePath("Ethernet_Update"), ENOENT, texts::kNoSuchFile},
        {"not executable", script, EACCES, texts::kPermissionDenied},
        {"not a program", garbage, ENOEXEC, texts::kNotAProgram},
        {"through a file", script + "/Ethernet_Update", ENOTDIR, texts::kPathThroughFile},
        {"link loop", dir.filePath("loop"), ELOOP, texts::kTooManyLinks},
        {"name too long", dir.filePath(QString(300, u'x')), ENAMETOOLONG, texts::kNameTooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = watched(c.program, {});
        EXPECT_EQ(run.end, ProgramRun::End::NotStarted);
        EXPECT_EQ(run.status, c.error);
        EXPECT_EQ(run.reason, platform::errorText(c.error));
        EXPECT_EQ(notStartedReason(run), Message(c.reason))
            << notStartedReason(run).render().toStdString();
        EXPECT_FALSE(watch.isWatching());
    }
}

// Error numbers no start above gives: the table's text where it has one, else the system's own
// words, quoted and said to be the system's.
TEST(NotStartedReason, IsTheTablesTextOrTheSystemsWordsMarkedAsSuch) {
    const QString words = QStringLiteral("Input/output error");
    const struct {
        int error;
        const char* shown;
    } cases[] = {
        {EPERM,
         "permission denied: the file may not be run, or a folder of its path may not be entered"},
        {ETXTBSY, "the file is being written by another program"},
        {ENOMEM, "not enough memory"},
        {EIO, "system message: \"Input/output error\""},
    };
    for (const auto& c : cases) {
        const ProgramRun run{ProgramRun::End::NotStarted, c.error, words};
        EXPECT_EQ(notStartedReason(run).render(), c.shown) << c.error;
    }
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

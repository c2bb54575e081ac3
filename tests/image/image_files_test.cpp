#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>

#include "app/files_together.h"
#include "base/platform.h"
#include "image/image_test_support.h"
#include "support/qt_printers.h"

namespace tessellor::image::testing {
namespace {

const DeviceImage kImage{QByteArray(2048, '\x01'), QByteArray(73901, '\x02')};
// What the image leaves in the project folder: its folder alone, no lock file of its writers.
const QStringList kProjectEntries{"bin"};

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ImageFiles, WritesBothFilesCreatingTheBinFolder) {
    ProjectFolder project;
    EXPECT_TRUE(Write_Image_Files(project.files(), kImage).ok());
    EXPECT_EQ(project.read("bin/bank1.bin"), kImage.parameterBlock);
    EXPECT_EQ(project.read("bin/bank2.bin"), kImage.tableRegion);

    const DeviceImage shorter{QByteArray(2048, '\x03'), QByteArray(16, '\x04')};
    EXPECT_TRUE(Write_Image_Files(project.files(), shorter).ok());
    EXPECT_EQ(project.read("bin/bank2.bin"), shorter.tableRegion);  // replaced whole
    EXPECT_EQ(entriesOf(project.path()), kProjectEntries);
}

// The bin folder is replaced whole: whatever else it holds comes along unchanged, and what an
// interrupted earlier build left beside it goes, without following a link found there.
TEST(ImageFiles, AnUpdateGoesOnWithoutItsImageOnlyWhenTheWriteFailed) {
    ProjectFolder written;
    const UpdateImage fine = Build_Update_Image(written.files());
    EXPECT_TRUE(fine.proceed);
    EXPECT_TRUE(fine.written) << fine.written.error().render().toStdString();
    EXPECT_EQ(written.read("bin/bank1.bin").size(), 2048);

    ProjectFolder unbuilt;
    unbuilt.write("ParGen.xml", "<Par_Gen>");
    const UpdateImage stopped = Build_Update_Image(unbuilt.files());
    EXPECT_FALSE(stopped.proceed);
    EXPECT_FALSE(stopped.written);
    EXPECT_FALSE(QFileInfo::exists(unbuilt.filePath("bin")));

    ProjectFolder unwritable;
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.path(), unwritable.filePath("bin")));
    const UpdateImage refused = Build_Update_Image(unwritable.files());
    EXPECT_TRUE(refused.proceed);
    EXPECT_FALSE(refused.written);
    EXPECT_TRUE(entriesOf(outside.path()).isEmpty());
}

TEST(ImageFiles, KeepsTheRestOfTheFolderAndClearsLeftovers) {
    ProjectFolder project;
    QTemporaryDir outside;
    project.write("bin/notes.txt", "keep me");
    project.write("bin/firmware/app.hex", "keep me too");
    ASSERT_TRUE(QFile::link(outside.path(), project.filePath("bin/elsewhere")));
    QFile precious(outside.filePath("precious"));
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.close();
    ASSERT_TRUE(QFile::link(outside.path(), project.filePath(".bin.new")));

    EXPECT_TRUE(Write_Image_Files(project.files(), kImage).ok());
    EXPECT_EQ(entriesOf(project.path()), kProjectEntries);
    EXPECT_EQ(entriesOf(project.filePath("bin")),
              QStringList({"bank1.bin", "bank2.bin", "elsewhere", "firmware", "notes.txt"}));
    EXPECT_EQ(project.read("bin/notes.txt"), "keep me");
    EXPECT_EQ(project.read("bin/firmware/app.hex"), "keep me too");
    EXPECT_TRUE(QFileInfo(project.filePath("bin/elsewhere")).isSymLink());
    EXPECT_TRUE(precious.exists());

    project.write(".bin.new/bank1.bin", "from a killed build");
    EXPECT_TRUE(Write_Image_Files(project.files(), kImage).ok());
    EXPECT_EQ(entriesOf(project.path()), kProjectEntries);
}

struct EntryState {
    ino_t inode;
    mode_t mode;
    uid_t owner;
    bool operator==(const EntryState&) const = default;
};

EntryState stateOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return {status.st_ino, status.st_mode, status.st_uid};
}

// Other entries of bin stay the very same entries, their permissions and owners untouched,
// build after build; the new pair keeps the permissions of the pair it replaces.
TEST(ImageFiles, OtherEntriesStayAsTheyAre) {
    ProjectFolder project;
    project.write("bin/notes.txt", "read only");
    project.write("bin/docs/manual.txt", "in a read-only folder");
    project.write("bin/foreign.txt", "someone else's");
    ASSERT_TRUE(Write_Image_Files(project.files(), kImage).ok());
    const QString bin = project.filePath("bin");
    ASSERT_EQ(::chmod(QFile::encodeName(bin + "/notes.txt").constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(bin + "/docs").constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(bin + "/bank1.bin").constData(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(bin + "/foreign.txt").constData(), 65534, 65534), 0);
    }
    const QStringList kept = {"docs", "docs/manual.txt", "foreign.txt", "notes.txt"};
    std::map<QString, EntryState> before;
    for (const QString& entry : kept)
        before[entry] = stateOf(bin + u'/' + entry);

    for (int build = 0; build < 2; ++build) {
        const Status written = Write_Image_Files(project.files(), kImage);
        if (!root) {
            // Only a privileged user may move a read-only folder into the new bin folder.
            EXPECT_EQ(written.error().render(),
                      "Error! Cannot write the file " + bin +
                          "/docs : the folder is replaced as a whole and this "
                          "entry cannot be taken along: Permission denied");
        } else {
            EXPECT_TRUE(written) << written.error().render().toStdString();
        }
        for (const QString& entry : kept)
            EXPECT_EQ(stateOf(bin + u'/' + entry), before[entry]) << entry.toStdString();
        EXPECT_EQ(stateOf(bin + "/bank1.bin").mode & 07777, 0640u);
        EXPECT_EQ(entriesOf(project.path()), kProjectEntries);
    }
    EXPECT_EQ(project.read("bin/docs/manual.txt"), "in a read-only folder");
    ASSERT_EQ(::chmod(QFile::encodeName(bin + "/docs").constData(), 0755), 0);
}

// A write killed after it moved a sub-folder into its staging folder has that folder put back
// by the next write; a staging folder is never followed through a link.
TEST(ImageFiles, LeftoversOfAKilledWriteGiveBackWhatTheyHeld) {
    ProjectFolder project;
    QTemporaryDir outside;
    project.write("bin/bank1.bin", "old");
    project.write(".bin.new-Ab12Cd/firmware/app.hex", "moved by a killed build");
    project.write(".bin.new-Ab12Cd/bank1.bin", "new, never swapped in");
    ASSERT_TRUE(QFile::link(outside.path(), project.filePath(".bin.new-Zz99Zz")));
    project.write(".bin.new-Zz99Zz/precious", "outside");

    EXPECT_TRUE(Write_Image_Files(project.files(), kImage).ok());
    EXPECT_EQ(entriesOf(project.path()), kProjectEntries);
    EXPECT_EQ(project.read("bin/firmware/app.hex"), "moved by a killed build");
    EXPECT_EQ(project.read("bin/bank1.bin"), kImage.parameterBlock);
    EXPECT_TRUE(QFile::exists(outside.filePath("precious")));
}

// A writer of the same folder waits its turn; one that waits too long says the folder is in use,
// naming no process that may be long gone, and changes nothing.
TEST(ImageFiles, WritersOfOneFolderTakeTurns) {
    ProjectFolder project;
    ASSERT_TRUE(Write_Image_Files(project.files(), kImage).ok());
    const platform::FolderLock held = platform::lockFolder(project.path(), 0);
    ASSERT_GE(held.descriptor, 0);
    const DeviceImage other{QByteArray(2048, 'o'), QByteArray(10, 'O')};
    const Status refused =
        writeFilesTogether(project.filePath("bin"), {{"bank1.bin", other.parameterBlock}}, 100);
    EXPECT_EQ(refused.error().render(),
              QStringLiteral("Error! Cannot write the file %1 : another program "
                             "is writing this folder now; try again when it "
                             "has finished")
                  .arg(project.filePath("bin")));
    EXPECT_EQ(project.read("bin/bank1.bin"), kImage.parameterBlock);
    platform::closeDescriptor(held.descriptor);

    // Writers started together all succeed, one after the other, and leave a whole pair.
    std::vector<pid_t> writers;
    for (int index = 0; index < 4; ++index) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            for (int round = 0; round < 10; ++round)
                ok = ok && Write_Image_Files(project.files(), round % 2 ? kImage : other).ok();
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(child);
    }
    for (const pid_t child : writers) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(project.read("bin/bank1.bin"), kImage.parameterBlock);
    EXPECT_EQ(project.read("bin/bank2.bin"), kImage.tableRegion);
    EXPECT_EQ(entriesOf(project.filePath("bin")), QStringList({"bank1.bin", "bank2.bin"}));
    EXPECT_EQ(entriesOf(project.path()), kProjectEntries);
}

// What stands in the way is reported by name, and the old pair stays as it was.
TEST(ImageFiles, FailureNamesThePathAndKeepsTheOldPair) {
    ProjectFolder project;
    project.write("bin/bank1.bin", "old");
    ASSERT_TRUE(QDir(project.path()).mkpath("bin/bank2.bin"));  // a folder in the file's place
    EXPECT_EQ(Write_Image_Files(project.files(), kImage).error().render(),
              "Error! Cannot write the file " + project.filePath("bin/bank2.bin") +
                  " : not a regular file");
    EXPECT_EQ(project.read("bin/bank1.bin"), "old");

    ProjectFolder noFolder;
    noFolder.write("bin", "a file where the folder belongs");
    EXPECT_EQ(Write_Image_Files(noFolder.files(), kImage).error().render(),
              "Error! Cannot write the file " + noFolder.filePath("bin") + " : not a folder");
    EXPECT_EQ(noFolder.read("bin"), "a file where the folder belongs");
}

// How a child process that the test stopped at its system calls ended.
enum class TracedEnd { Killed, Finished, Failed, Untraceable };

void* ptraceData(std::intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// Runs `work` in a child process that stops before each of its system calls, and kills it at
// the stop before its `call`th one (from 1): what the call would have done is not done. Killed
// there; Finished, or Failed as `work` says, when it ended before that call; Untraceable where
// the system lets no process trace its child.
TracedEnd killBeforeCall(int call, const std::function<bool()>& work) {
    constexpr int kUntraceable = 77;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(kUntraceable);
        ::raise(SIGSTOP);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return TracedEnd::Failed;
    if (!WIFSTOPPED(status)) {
        return WIFEXITED(status) && WEXITSTATUS(status) == kUntraceable ? TracedEnd::Untraceable
                                                                        : TracedEnd::Failed;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             ptraceData(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int calls = 0;
    int signal = 0;  // none at first: the child stopped itself with SIGSTOP
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, ptraceData(signal));
        if (::waitpid(child, &status, 0) != child)
            return TracedEnd::Failed;
        if (WIFEXITED(status))
            return WEXITSTATUS(status) == 0 ? TracedEnd::Finished : TracedEnd::Failed;
        if (WIFSIGNALED(status))
            return TracedEnd::Failed;
        signal = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // a signal for the child, passed on
            continue;
        }
        // The stops come before and after each call; a system that cannot tell which makes
        // every stop a point to kill at.
        __ptrace_syscall_info info{};
        const bool before =
            ::ptrace(PTRACE_GET_SYSCALL_INFO, child, ptraceData(sizeof info), &info) <= 0 ||
            info.op == PTRACE_SYSCALL_INFO_ENTRY;
        if (before && ++calls == call) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return TracedEnd::Killed;
        }
    }
}

// A build killed at any point leaves both files old or both new and no stray entry in bin, and
// the next build clears what it left and puts back what it had moved. The build is killed
// before each of its system calls in turn, from the first until one that it no longer reaches.
TEST(ImageFiles, KilledWritesLeaveAMatchingPair) {
    const DeviceImage older{QByteArray(2048, 'a'), QByteArray(70000, 'A')};
    const DeviceImage newer{QByteArray(2048, 'b'), QByteArray(90000, 'B')};
    ProjectFolder project;
    project.write("bin/firmware/app.hex", "moved by every build");
    const QString bin = project.filePath("bin");
    const QStringList pair{"bank1.bin", "bank2.bin"};
    const auto holds = [&](const DeviceImage& image) {
        return project.read("bin/bank1.bin") == image.parameterBlock &&
               project.read("bin/bank2.bin") == image.tableRegion;
    };
    for (int call = 1;; ++call) {
        ASSERT_TRUE(Write_Image_Files(project.files(), older).ok()) << "after call " << call - 1;
        ASSERT_EQ(entriesOf(project.path()), kProjectEntries) << "after call " << call - 1;
        ASSERT_EQ(entriesOf(bin), pair + QStringList{"firmware"}) << "after call " << call - 1;
        ASSERT_EQ(project.read("bin/firmware/app.hex"), "moved by every build");

        const TracedEnd end =
            killBeforeCall(call, [&] { return Write_Image_Files(project.files(), newer).ok(); });
        if (end == TracedEnd::Untraceable)
            GTEST_SKIP() << "this system lets no process trace its child";
        ASSERT_NE(end, TracedEnd::Failed) << "call " << call;
        // Whether a kill comes before or after the swap is not asked: the number of calls before
        // it varies from build to build (the sanitizers' allocator maps memory as the heap
        // grows), so that call N may come before the swap after call N - 1 came after it.
        const bool isNew = holds(newer);
        ASSERT_TRUE(isNew || holds(older)) << "a mixed pair after a kill before call " << call;
        // The sub-folder is away in the staging folder between its move and the swap.
        QStringList left = entriesOf(bin);
        left.removeOne("firmware");
        ASSERT_EQ(left, pair) << "after a kill before call " << call;
        if (end == TracedEnd::Finished) {
            EXPECT_TRUE(isNew);
            EXPECT_EQ(entriesOf(bin), pair + QStringList{"firmware"});
            EXPECT_EQ(entriesOf(project.path()), kProjectEntries);
            break;
        }
    }
}

}  // namespace
}  // namespace tessellor::image::testing

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "image/image_test_support.h"

namespace tessellor::image::testing {
namespace {

const DeviceImage kImage{QByteArray(2048, '\x01'), QByteArray(73901, '\x02')};

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ImageFiles, WritesBothFilesCreatingTheBinFolder) {
    ProjectFolder project;
    EXPECT_TRUE(Write_Image_Files(project.files(), kImage).isEmpty());
    EXPECT_EQ(project.read("bin/bank1.bin"), kImage.parameterBlock);
    EXPECT_EQ(project.read("bin/bank2.bin"), kImage.tableRegion);

    const DeviceImage shorter{QByteArray(2048, '\x03'), QByteArray(16, '\x04')};
    EXPECT_TRUE(Write_Image_Files(project.files(), shorter).isEmpty());
    EXPECT_EQ(project.read("bin/bank2.bin"), shorter.tableRegion);  // replaced whole
    EXPECT_EQ(entriesOf(project.path()), QStringList{"bin"});
}

// The bin folder is replaced whole: whatever else it holds comes along unchanged, and what an
// interrupted earlier build left beside it goes, without following a link found there.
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

    EXPECT_TRUE(Write_Image_Files(project.files(), kImage).isEmpty());
    EXPECT_EQ(entriesOf(project.path()), QStringList{"bin"});
    EXPECT_EQ(entriesOf(project.filePath("bin")),
              QStringList({"bank1.bin", "bank2.bin", "elsewhere", "firmware", "notes.txt"}));
    EXPECT_EQ(project.read("bin/notes.txt"), "keep me");
    EXPECT_EQ(project.read("bin/firmware/app.hex"), "keep me too");
    EXPECT_TRUE(QFileInfo(project.filePath("bin/elsewhere")).isSymLink());
    EXPECT_TRUE(precious.exists());

    project.write(".bin.new/bank1.bin", "from a killed build");
    EXPECT_TRUE(Write_Image_Files(project.files(), kImage).isEmpty());
    EXPECT_EQ(entriesOf(project.path()), QStringList{"bin"});
}

// What stands in the way is reported by name, and the old pair stays as it was.
TEST(ImageFiles, FailureNamesThePathAndKeepsTheOldPair) {
    ProjectFolder project;
    project.write("bin/bank1.bin", "old");
    ASSERT_TRUE(QDir(project.path()).mkpath("bin/bank2.bin"));  // a folder in the file's place
    EXPECT_EQ(Write_Image_Files(project.files(), kImage).render(),
              "Error! Cannot write the file " + project.filePath("bin/bank2.bin") +
                  " : not a regular file");
    EXPECT_EQ(project.read("bin/bank1.bin"), "old");

    ProjectFolder noFolder;
    noFolder.write("bin", "a file where the folder belongs");
    EXPECT_EQ(Write_Image_Files(noFolder.files(), kImage).render(),
              "Error! Cannot write the file " + noFolder.filePath("bin") + " : not a folder");
    EXPECT_EQ(noFolder.read("bin"), "a file where the folder belongs");
}

// A build killed at any moment leaves both files old or both new, and no stray file in bin.
TEST(ImageFiles, KilledWritesLeaveAMatchingPair) {
    const DeviceImage images[] = {{QByteArray(2048, 'a'), QByteArray(70000, 'A')},
                                  {QByteArray(2048, 'b'), QByteArray(90000, 'B')}};
    ProjectFolder project;
    ASSERT_TRUE(Write_Image_Files(project.files(), images[0]).isEmpty());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int kills = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int round = 0;; ++round)
                Write_Image_Files(project.files(), images[round % 2]);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(QRandomGenerator::global()->bounded(500, 20000)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ++kills;

        const QByteArray bank1 = project.read("bin/bank1.bin");
        const QByteArray bank2 = project.read("bin/bank2.bin");
        const bool matching =
            (bank1 == images[0].parameterBlock && bank2 == images[0].tableRegion) ||
            (bank1 == images[1].parameterBlock && bank2 == images[1].tableRegion);
        ASSERT_TRUE(matching) << "after kill " << kills << ": bank1 " << bank1.left(1).constData()
                              << " (" << bank1.size() << " bytes), bank2 "
                              << bank2.left(1).constData() << " (" << bank2.size() << " bytes)";
        ASSERT_EQ(entriesOf(project.filePath("bin")), QStringList({"bank1.bin", "bank2.bin"}));
    }
    EXPECT_GT(kills, 10);
    ASSERT_TRUE(Write_Image_Files(project.files(), images[1]).isEmpty());
    EXPECT_EQ(entriesOf(project.path()), QStringList{"bin"});
}

}  // namespace
}  // namespace tessellor::image::testing

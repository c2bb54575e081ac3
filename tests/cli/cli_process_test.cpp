#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "support/qt_printers.h"

namespace tessellor::cli {
namespace {

using namespace Qt::StringLiterals;

struct Finished {
    int status = -1;
    QString err;
    QByteArray out;
};

// Runs a shell script with the built tool as $0 and `operands` as $1, $2, ...
Finished runScript(const QString& script, const QStringList& operands) {
    QProcess process;
    process.start(QStringLiteral("sh"),
                  QStringList{"-c", script, QStringLiteral(TESSELLOR_CLI)} + operands);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError()),
            process.readAllStandardOutput()};
}

constexpr int kNoMount = 77;

// A project folder holding one project file of default values.
void writeParGen(const QString& folder) {
    QFile parGen(folder + "/ParGen.xml");
    ASSERT_TRUE(parGen.open(QIODevice::WriteOnly) && parGen.write("<Par_Gen/>") > 0);
}

// A full disk is reported with the system's reason. The tool runs in a mount namespace of its
// own over a tiny file system filled up beforehand; where namespaces are not allowed the test
// is skipped.
TEST(CliProcess, FullDiskGivesTheSystemsReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("project"));
    writeParGen(dir.filePath("project"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("disk"));
    const QString disk = dir.filePath("disk");
    const Finished run = runScript(
        "unshare -rm sh -c 'mount -t tmpfs -o size=8k none \"$2\" || exit 77; "
        "cat /dev/zero > \"$2/fill\" 2>/dev/null; exec \"$0\" eds \"$1\" \"$2/out.eds\"' "
        "\"$0\" \"$1\" \"$2\"",
        {dir.filePath("project"), disk});
    if (run.status == kNoMount || run.err.startsWith("unshare:"))
        GTEST_SKIP() << "no mount namespace here: " << run.err.toStdString();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "Error! Cannot write the file " + disk + "/out.eds : No space left on device\n");

    // The image names the file that did not fit, never a staging name of its own: the first
    // file on a disk full beforehand, the second on one that fills up part-way through it.
    const struct {
        const char* size;  // of the file system
        bool filled;       // before the build
        const char* file;  // the one that does not fit
    } images[] = {
        {"size=8k", true, "bank1.bin"},
        {"size=64k", false, "bank2.bin"},
    };
    for (const auto& [size, filled, file] : images) {
        const QString fill = filled ? "cat /dev/zero > \"$1/fill\" 2>/dev/null; " : "";
        const Finished build =
            runScript("unshare -rm sh -c 'mount -t tmpfs -o " + QString::fromLatin1(size) +
                          " none \"$1\" || exit 77; mkdir \"$1/p\"; echo \"<Par_Gen/>\" > "
                          "\"$1/p/ParGen.xml\"; " +
                          fill + "exec \"$0\" build-image \"$1/p\"' \"$0\" \"$1\"",
                      {disk});
        EXPECT_EQ(build.status, 1) << file;
        EXPECT_EQ(build.err, "Error! Cannot write the file " + disk + "/p/bin/" + file +
                                 " : No space left on device\n");
    }
}

// Standard output that cannot take the results is a failure with the system's reason, for each
// command that writes there.
TEST(CliProcess, AFullStandardOutputIsAFailure) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("project"));
    const QString project = dir.filePath("project");
    QFile pdos(project + "/PDO_CANopen.xml");
    ASSERT_TRUE(pdos.open(QIODevice::WriteOnly));
    // A reserved COB-ID, so that check has a warning to write.
    pdos.write(R"(<PDO_CANopen><Receive_PDO><row COB-ID="0x701" Dimension="1" Address_B1="0" )"
               R"(TimeOut="0"/></Receive_PDO><Transmit_PDO/></PDO_CANopen>)");
    pdos.close();
    ASSERT_EQ(runScript(R"(exec "$0" "$@")", {"build-image", project}).status, 0);
    const QString eds = QStringLiteral(TESSELLOR_FIXTURES "/eds_drive_d12.eds");
    const QStringList commands[] = {
        {"check", project},         {"check", "--json", project},
        {"eds-objects", eds},       {"eds-objects", "--json", eds},
        {"inspect", project},       {"inspect", "--json", project},
        {"eds", project, "-"},      {"map", project},
        {"map", project, "--json"}, {"map", project, "--html", "-"},
    };
    for (const QStringList& arguments : commands) {
        const Finished done = runScript(R"(exec "$0" "$@" > /dev/full)", arguments);
        EXPECT_EQ(done.status, 1) << arguments.join(u' ').toStdString();
        EXPECT_EQ(done.err, "Error! Cannot write the file - : No space left on device\n")
            << arguments.join(u' ').toStdString();
    }
}

// Outputs are regular files or standard output: a device, a pipe or a folder in the output's
// place is refused and left alone, and an image file that is no regular file is refused by
// inspect without being waited on.
TEST(CliProcess, OnlyRegularFilesAreWrittenOrInspected) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("project"));
    writeParGen(dir.filePath("project"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString project = dir.filePath("project");
    const struct {
        QStringList arguments;
        QString named;  // the path the message names
        const char* reason;
    } cases[] = {
        {{"eds", project, "/dev/null"}, "/dev/null", "Cannot write the file"},
        {{"esi", project, fifo}, fifo, "Cannot write the file"},
        {{"eds", project, dir.filePath("folder")}, dir.filePath("folder"), "Cannot write the file"},
        {{"inspect", fifo, "/dev/zero"}, fifo, "Cannot read the file"},
        {{"inspect", project + "/../project/../fifo", fifo},
         project + "/../project/../fifo",
         "Cannot read the file"},
    };
    for (const auto& run : cases) {
        const Finished done = runScript(R"(exec "$0" "$@")", run.arguments);
        EXPECT_EQ(done.status, 1) << run.arguments.join(u' ').toStdString();
        EXPECT_EQ(done.err,
                  u"Error! "_s + run.reason + u' ' + run.named + " : not a regular file\n");
    }
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));

    // "-" is standard output: the same bytes as the file.
    const QString eds = dir.filePath("out.eds");
    const QString script = R"(SOURCE_DATE_EPOCH=0 exec "$0" "$@")";
    ASSERT_EQ(runScript(script, {"eds", project, eds}).status, 0);
    const Finished piped = runScript(script, {"eds", project, "-"});
    EXPECT_EQ(piped.status, 0) << piped.err.toStdString();
    QFile written(eds);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(piped.out, written.readAll());
    EXPECT_FALSE(QFile::exists(dir.filePath("-")));
}

// Two builds of one project at once take turns: both say they succeeded, and they did.
TEST(CliProcess, ConcurrentBuildsLeaveAWholePair) {
    QTemporaryDir dir;
    writeParGen(dir.path());
    const QString script = R"(for round in 1 2 3 4 5 6 7 8; do
            "$0" build-image "$1" & first=$!
            "$0" build-image "$1" || exit 3
            wait $first || exit 4
        done)";
    const Finished run = runScript(script, {dir.path()});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(dir.filePath("bin"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({"bank1.bin", "bank2.bin"}));
    EXPECT_EQ(QFileInfo(dir.filePath("bin/bank1.bin")).size(), 2048);
}

// Names reach the file system as the bytes given, in whatever encoding: a project folder and
// an output named in UTF-8 or in Latin-1 are read and written as named, and messages show a
// Latin-1 name as far as it can be shown.
TEST(CliProcess, NamesAreTheBytesGiven) {
    QTemporaryDir dir;
    const QString script =
        QStringLiteral("cd \"$1\" && exec \"$0\" eds \"$(printf \"$2\")\" \"$(printf \"$3\")\"");
    const QByteArray latin1Folder = QFile::encodeName(dir.path()) + "/\xe9t\xe9";
    ASSERT_EQ(::mkdir(latin1Folder.constData(), 0777), 0);
    std::ofstream(latin1Folder.toStdString() + "/ParGen.xml") << "<Par_Gen/>";

    for (const char* output : {"\\303\\251t\\303\\251.eds", "\\351t\\351.eds"}) {
        const Finished run = runScript(script, {dir.path(), "\\351t\\351", output});
        EXPECT_EQ(run.status, 0) << output << run.err.toStdString();
    }
    QByteArrayList written;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(dir.path().toStdString())) {
        if (entry.is_regular_file())
            written << QByteArray::fromStdString(entry.path().filename().string());
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, QByteArrayList({"\xc3\xa9t\xc3\xa9.eds", "\xe9t\xe9.eds"}));

    const Finished missing = runScript(script, {dir.path(), "\\351t\\351", "none/\\351.eds"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, QString::fromUtf8("Error! Cannot write the file none/\uFFFD.eds : No "
                                             "such file or directory\n"));
}

}  // namespace
}  // namespace tessellor::cli

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "support/qt_printers.h"

namespace tessellor::cli {
namespace {

struct Finished {
    int status = -1;
    QString err;
};

// Runs a shell script with the built tool as $0 and `operands` as $1, $2, ...
Finished runScript(const QString& script, const QStringList& operands) {
    QProcess process;
    process.start(QStringLiteral("sh"),
                  QStringList{"-c", script, QStringLiteral(TESSELLOR_CLI)} + operands);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

constexpr int kNoMount = 77;

// A full disk is reported with the system's reason. The tool runs in a mount namespace of its
// own over a tiny file system filled up beforehand; where namespaces are not allowed the test
// is skipped.
TEST(CliProcess, FullDiskGivesTheSystemsReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("project"));
    QFile parGen(dir.filePath("project/ParGen.xml"));
    ASSERT_TRUE(parGen.open(QIODevice::WriteOnly) && parGen.write("<Par_Gen/>") > 0);
    parGen.close();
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

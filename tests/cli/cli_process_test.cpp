#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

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

// Output names reach the file system as the bytes given. A UTF-8 name is written as named; a
// name in another encoding cannot be carried through and is refused rather than written
// under another name.
TEST(CliProcess, OutputNamesAreTheBytesGiven) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("project"));
    const QString script =
        QStringLiteral("cd \"$1\" && exec \"$0\" eds project \"$(printf \"$2\")\"");
    const Finished utf8 = runScript(script, {dir.path(), "\\303\\251t\\303\\251.eds"});
    EXPECT_EQ(utf8.status, 0) << utf8.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QString::fromUtf8("\u00E9t\u00E9.eds"))));

    const Finished latin1 = runScript(script, {dir.path(), "\\351t\\351.eds"});
    EXPECT_EQ(latin1.status, 2);
    EXPECT_EQ(latin1.err, QString::fromUtf8("Error! A name on the command line is not valid in "
                                            "the encoding of file names, so it would name "
                                            "another file: \uFFFDt\uFFFD.eds\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"\u00E9t\u00E9.eds"});
}

}  // namespace
}  // namespace tessellor::cli

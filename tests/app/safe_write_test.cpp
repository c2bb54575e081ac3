#include "app/safe_write.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace tessellor {
namespace {

// The temporary files that a killed replace of a file left beside it go with the next write of
// that file; names a user may have chosen, fresh temporaries and other files' stay.
TEST(SafeWrite, NextWriteRemovesLeftOverTemporariesOfItsFile) {
    QTemporaryDir folder;
    const auto make = [&folder](const QString& name, qint64 ageSeconds) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write("<ParGen/>") > 0 && file.flush());
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                     QFileDevice::FileModificationTime));
    };
    const qint64 old = kLeftOverAgeSeconds + 5;
    make("ParGen.xml.qBwvOE", old);  // left over: goes
    make("ParGen.xml.backup", old);  // one case only: may be the user's own
    make("ParGen.xml.Backup", old);  // a capitalised word: may be the user's own too
    make("ParGen.xml.kqmKOU", 0);    // fresh: may belong to a write going on now
    make("ParGen.xml.AbCdEf1", old);
    make("Other.xml.ClpLDy", old);
    ASSERT_TRUE(
        QFile::link(folder.filePath("Other.xml.ClpLDy"), folder.filePath("ParGen.xml.gLpgOV")));

    ASSERT_TRUE(writeFileAtomically(folder.filePath("ParGen.xml"), "<ParGen/>").ok());
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::Files | QDir::System, QDir::Name),
        QStringList({"Other.xml.ClpLDy", "ParGen.xml", "ParGen.xml.AbCdEf1", "ParGen.xml.Backup",
                     "ParGen.xml.backup", "ParGen.xml.gLpgOV", "ParGen.xml.kqmKOU"}));
}

}  // namespace
}  // namespace tessellor

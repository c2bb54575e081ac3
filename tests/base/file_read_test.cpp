/*
 * Checks that readWholeFile reads a file of at most the limit into bytes and refuses a larger one
 * with kTooLarge, leaving bytes empty; sizes 0 through 11 cover each side of a limit of 10.
 */
#include "base/file_read.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace tessellor {
namespace {

TEST(ReadWholeFile, ReadsUpToTheLimitAndRefusesBeyond) {
    QTemporaryDir dir;
    const QString path = dir.filePath("f");
    // 10 is read and 11 is refused, so a file exactly at the limit counts as within it.
    for (const int size : {0, 1, 9, 10, 11, 4096}) {
        const QByteArray content(size, 'x');
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        QByteArray bytes;
        const FileReadFailure failure = readWholeFile(path, 10, bytes);
        EXPECT_EQ(failure.kind, size <= 10 ? FileReadFailure::kRead : FileReadFailure::kTooLarge)
            << size;
        // On refusal nothing partial is handed back: bytes stays empty.
        EXPECT_EQ(bytes, size <= 10 ? content : QByteArray());
    }
}

}  // namespace
}  // namespace tessellor

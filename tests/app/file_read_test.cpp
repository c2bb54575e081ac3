/*
 * Checks that readWholeFile gives the whole content and an empty message when the file is no
 * larger than the limit. Above the limit it gives a message naming the limit and leaves the bytes
 * empty.
 */
#include "app/file_read.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace tessellor {
namespace {

TEST(ReadWholeFile, ReadsUpToTheLimitAndRefusesBeyond) {
    QTemporaryDir dir;
    const QString path = dir.filePath("f");
    // Sizes sit around the limit of 10: 9 and 10 are read, 11 is refused by one byte over, and 0
    // shows that an empty file still reads.
    for (const int size : {0, 1, 9, 10, 11, 4096}) {
        const QByteArray content(size, 'x');
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        QByteArray bytes;
        const Message reason = readWholeFile(path, 10, bytes);
        if (size <= 10) {
            EXPECT_EQ(reason.render(), "") << size;
            EXPECT_EQ(bytes, content);
        } else {
            EXPECT_EQ(reason.render(), "the file is larger than the limit, in bytes, of 10")
                << size;
            EXPECT_TRUE(bytes.isEmpty());
        }
    }
}

}  // namespace
}  // namespace tessellor

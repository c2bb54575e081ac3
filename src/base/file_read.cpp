#include "base/file_read.h"

#include <QFile>

#include "base/platform.h"

namespace tessellor {

namespace {

FileReadFailure systemFailure(const QString& reason) {
    return {FileReadFailure::kSystem, reason};
}

}  // namespace

FileReadFailure readWholeFile(const QString& path, qint64 maxSize, QByteArray& bytes) {
    bytes.clear();
    const platform::OpenedFile opened = platform::openRegularFile(path);
    if (opened.notRegular)
        return {FileReadFailure::kNotRegular, {}};
    if (opened.descriptor < 0)
        return systemFailure(opened.error);
    QFile file;
    if (!file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return systemFailure(file.errorString());
    if (file.size() > maxSize)
        return {FileReadFailure::kTooLarge, {}};
    // The file may grow while it is read: one byte past the limit shows that.
    bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return systemFailure(file.errorString());
    if (bytes.size() > maxSize) {
        bytes.clear();
        return {FileReadFailure::kTooLarge, {}};
    }
    return {};
}

}  // namespace tessellor

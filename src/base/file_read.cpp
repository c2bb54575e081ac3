#include "base/file_read.h"

#include <QFile>
#include <QFileInfo>

#include "base/platform.h"

namespace tessellor {

namespace {

FileReadFailure systemFailure(const QString& reason) {
    return {FileReadFailure::kSystem, reason};
}

// Opens a regular file for reading into `file`, or says why it was not opened.
FileReadFailure openRegular(const QString& path, QFile& file) {
    const platform::OpenedFile opened = platform::openRegularFile(path);
    if (opened.notRegular)
        return {FileReadFailure::kNotRegular, {}};
    if (!opened.danglingTarget.isEmpty())
        return {FileReadFailure::kDanglingLink, opened.danglingTarget};
    if (opened.descriptor < 0)
        return systemFailure(opened.error);
    if (!file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return systemFailure(file.errorString());
    return {};
}

}  // namespace

bool isPresent(const QString& path) {
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

FileReadFailure readFileStart(const QString& path, qint64 limit, QByteArray& bytes) {
    bytes.clear();
    QFile file;
    if (const FileReadFailure failure = openRegular(path, file); failure.failed())
        return failure;
    bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError)
        return systemFailure(file.errorString());
    return {};
}

FileReadFailure readWholeFile(const QString& path, qint64 maxSize, QByteArray& bytes) {
    bytes.clear();
    QFile file;
    if (const FileReadFailure failure = openRegular(path, file); failure.failed())
        return failure;
    const qint64 size = file.size();
    if (size > maxSize)
        return {FileReadFailure::kTooLarge, {}};
    // Room for the file as it is and one byte more, which shows a file that grows while it is
    // read; such a file is read on up to one byte past the limit.
    bytes = file.read(size + 1);
    if (bytes.size() > size)
        bytes += file.read(maxSize + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError)
        return systemFailure(file.errorString());
    if (bytes.size() > maxSize) {
        bytes.clear();
        return {FileReadFailure::kTooLarge, {}};
    }
    return {};
}

}  // namespace tessellor

/*
 * Reads files only after the platform layer opens them as regular files, so folders, pipes and
 * devices fail before any read. openRegular turns each refusal into a Message, and both readers
 * clear the output first and return an empty message on success.
 */
#include "app/file_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/platform.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

// Opens a regular file for reading into `file`, or says why it was not opened.
Message openRegular(const QString& path, QFile& file) {
    const platform::OpenedFile opened = platform::openRegularFile(path);
    if (opened.notRegular)
        return Message(texts::kNotRegularFile);
    if (!opened.danglingTarget.isEmpty())
        return Message(texts::kDanglingLink).value(QDir::toNativeSeparators(opened.danglingTarget));
    if (opened.descriptor < 0)
        return Message().value(opened.error);
    // AutoCloseHandle hands the descriptor to QFile, which closes it when the file is closed or
    // destroyed.
    if (!file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return Message().value(file.errorString());
    return {};
}

}  // namespace

bool isPresent(const QString& path) {
    const QFileInfo entry(path);
    // exists() follows links, so a link to nothing gives false there; isSymLink still counts it as
    // present.
    return entry.exists() || entry.isSymLink();
}

Message readFileStart(const QString& path, qint64 limit, QByteArray& bytes) {
    bytes.clear();
    QFile file;
    if (Message reason = openRegular(path, file); !reason.isEmpty())
        return reason;
    bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError)
        return Message().value(file.errorString());
    return {};
}

Message readWholeFile(const QString& path, qint64 maxSize, QByteArray& bytes) {
    bytes.clear();
    QFile file;
    if (Message reason = openRegular(path, file); !reason.isEmpty())
        return reason;
    const Message tooLarge = Message(texts::kFileTooLarge).value(maxSize);
    if (file.size() > maxSize)
        return tooLarge;
    // The file may grow while it is read: one byte past the limit shows that.
    bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return Message().value(file.errorString());
    // With maxSize 100 and a file grown to 150 after the size check, 101 bytes are read, then
    // cleared and refused.
    if (bytes.size() > maxSize) {
        bytes.clear();
        return tooLarge;
    }
    return {};
}

}  // namespace tessellor

#include "app/file_read.h"

#include <QFile>

#include "app/platform.h"
#include "text/text_indices.h"

namespace tessellor {

Message readWholeFile(const QString& path, qint64 maxSize, QByteArray& bytes) {
    bytes.clear();
    const platform::OpenedFile opened = platform::openRegularFile(path);
    if (opened.notRegular)
        return Message(texts::kNotRegularFile);
    if (opened.descriptor < 0)
        return Message().value(opened.error);
    QFile file;
    if (!file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return Message().value(file.errorString());
    const Message tooLarge = Message(texts::kFileTooLarge).value(maxSize);
    const qint64 size = file.size();
    if (size > maxSize)
        return tooLarge;
    // Room for the file as it is and one byte more, which shows a file that grows while it is
    // read; such a file is read on up to one byte past the limit.
    bytes = file.read(size + 1);
    if (bytes.size() > size)
        bytes += file.read(maxSize + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError)
        return Message().value(file.errorString());
    if (bytes.size() > maxSize) {
        bytes.clear();
        return tooLarge;
    }
    return {};
}

}  // namespace tessellor

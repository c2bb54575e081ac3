#include "app/safe_write.h"

#include <QDir>
#include <QSaveFile>

#include "app/platform.h"
#include "text/text_indices.h"

namespace tessellor {

QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Written, flushed and synced here, so that a full disk shows with the system's reason: a
    // commit that fails on an earlier error reports no reason of its own.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    if (const QString reason = platform::syncFile(file.handle()); !reason.isEmpty())
        return reason;
    if (!file.commit())
        return file.errorString();
    return {};
}

Message cannotWriteMessage(const QString& path, const Message& reason) {
    return Message(texts::kCannotWriteFile)
        .value(QDir::toNativeSeparators(path))
        .text(texts::kReasonSeparator)
        .append(reason);
}

Message cannotWriteMessage(const QString& path, const QString& reason) {
    return cannotWriteMessage(path, Message().value(reason));
}

}  // namespace tessellor

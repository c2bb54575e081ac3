#include "app/safe_write.h"

#include <QSaveFile>

#include "base/platform.h"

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

}  // namespace tessellor

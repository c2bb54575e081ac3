#include "app/safe_write.h"

#include <QSaveFile>
#include <memory>
#include <vector>

namespace tessellor {
namespace {

QString prepare(QSaveFile& file, const QByteArray& bytes) {
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size())
        return file.errorString();
    return {};
}

}  // namespace

QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (QString reason = prepare(file, bytes); !reason.isEmpty())
        return reason;
    if (!file.commit())
        return file.errorString();
    return {};
}

QString writeFilesTogether(const QList<QPair<QString, QByteArray>>& files, QString* failedPath) {
    std::vector<std::unique_ptr<QSaveFile>> prepared;
    for (const auto& [path, bytes] : files) {
        prepared.push_back(std::make_unique<QSaveFile>(path));
        if (QString reason = prepare(*prepared.back(), bytes); !reason.isEmpty()) {
            if (failedPath)
                *failedPath = path;
            return reason;  // the destructors discard every temporary file
        }
    }
    for (auto& file : prepared) {
        if (!file->commit()) {
            if (failedPath)
                *failedPath = file->fileName();
            return file->errorString();
        }
    }
    return {};
}

}  // namespace tessellor

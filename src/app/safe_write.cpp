#include "app/safe_write.h"

#include <QFile>
#include <QSaveFile>
#include <memory>
#include <vector>

namespace tessellor {
namespace {

// Writes the bytes into the save file's temporary file and flushes them, so that a full disk
// shows here and not only at the commit.
QString prepare(QSaveFile& file, const QByteArray& bytes) {
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    return {};
}

// A file's content before a group write; absent files are noted as such.
struct Previous {
    QString path;
    bool existed = false;
    QByteArray bytes;
};

Previous readPrevious(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {path, false, {}};
    return {path, true, file.readAll()};
}

// Puts back the files that a group write had already replaced.
void restore(const std::vector<Previous>& replaced) {
    for (const Previous& previous : replaced) {
        if (previous.existed)
            writeFileAtomically(previous.path, previous.bytes);
        else
            QFile::remove(previous.path);
    }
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
    // Should a later replacement still fail, the files already replaced get their old content
    // back, so the group never ends up half new and half old.
    std::vector<Previous> replaced;
    for (auto& file : prepared) {
        Previous previous = readPrevious(file->fileName());
        if (!file->commit()) {
            restore(replaced);
            if (failedPath)
                *failedPath = file->fileName();
            return file->errorString();
        }
        replaced.push_back(std::move(previous));
    }
    return {};
}

}  // namespace tessellor

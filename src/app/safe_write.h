#pragma once

#include <QByteArray>
#include <QString>

namespace tessellor {

// Writes a whole file through a temporary file and a rename: on any failure the previous file
// stays as it was. Returns an empty text on success, else the reason.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);

// Writes several files as one: every file is prepared in a temporary file first, and the old
// files are replaced only when all of them could be prepared. Returns an empty text on success,
// else the failing path and the reason in `failedPath`/the return value.
QString writeFilesTogether(const QList<QPair<QString, QByteArray>>& files, QString* failedPath);

}  // namespace tessellor

#pragma once

#include <QByteArray>
#include <QString>

namespace tessellor {

// Writes a whole file through a temporary file and a rename: on any failure the previous file
// stays as it was. Returns an empty text on success, else the reason.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);

// Writes several files as one: every file is prepared in a temporary file first, and the old
// files are replaced only when all of them could be prepared; should a replacement still fail,
// the files replaced before it get their old content back. Returns an empty text on success,
// else the reason, with the failing path in `failedPath`.
QString writeFilesTogether(const QList<QPair<QString, QByteArray>>& files, QString* failedPath);

}  // namespace tessellor

#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include "text/result.h"

namespace tessellor {

// A temporary file of a whole-file replace untouched for this long is a leftover of a run that
// was killed: no replace takes that long.
inline constexpr qint64 kLeftOverAgeSeconds = 60;

// Writes all of `bytes` to an open file and flushes it. A write the system cuts short (the disk
// filled up on the way) is followed by another for the rest, so that a failure leaves the
// system's reason in the file's errorString().
bool writeAll(QFileDevice& file, const QByteArray& bytes);

// Writes a whole file through a temporary file and a rename: on any failure the previous file
// stays as it was. A failure holds the system's reason alone: the caller says which file it was
// writing. Temporary files that an interrupted earlier write of the same file left beside it are
// removed first.
Status writeFileAtomically(const QString& path, const QByteArray& bytes);

// Writes a project file as writeFileAtomically does, but never through a symbolic link in its
// place: a project folder received from someone else may point anywhere. A failure holds the
// "Cannot write" message naming the file (and where a link points).
Status writeProjectFile(const QString& path, const QByteArray& bytes);

}  // namespace tessellor

#pragma once

#include <QByteArray>
#include <QString>

#include "text/message.h"

namespace tessellor {

// True when something stands at `path`, a symbolic link to nothing included: reading that
// says what is wrong with it, where a path with nothing at it is an absent file.
bool isPresent(const QString& path);

// Reads at most `limit` bytes from the start of a regular file (links followed); refuses what
// readWholeFile refuses, without reading or waiting. Returns an empty message on success.
Message readFileStart(const QString& path, qint64 limit, QByteArray& bytes);

// Reads a whole file that is a regular file (links followed) of at most `maxSize` bytes. A
// folder, a named pipe or a device is refused without being read or waited on, and a larger
// file without being read, a link to nothing naming where it points. Returns an empty message on
// success, else why the file was not read.
Message readWholeFile(const QString& path, qint64 maxSize, QByteArray& bytes);

}  // namespace tessellor

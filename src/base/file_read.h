#pragma once

#include <QByteArray>
#include <QString>

namespace tessellor {

// Why a whole file was not read; `kind == kRead` means it was.
struct FileReadFailure {
    enum Kind { kRead, kNotRegular, kDanglingLink, kTooLarge, kSystem };
    Kind kind = kRead;
    QString
        systemReason;  // the system's words for kSystem; where the link points for kDanglingLink

    bool failed() const { return kind != kRead; }
};

// True when something stands at `path`, a symbolic link to nothing included: reading that
// says what is wrong with it, where a path with nothing at it is an absent file.
bool isPresent(const QString& path);

// Reads at most `limit` bytes from the start of a regular file (links followed); refuses what
// readWholeFile refuses, without reading or waiting.
FileReadFailure readFileStart(const QString& path, qint64 limit, QByteArray& bytes);

// Reads a whole file that is a regular file (links followed) of at most `maxSize` bytes. A
// folder, a named pipe or a device is refused without being read or waited on, and a larger
// file without being read.
FileReadFailure readWholeFile(const QString& path, qint64 maxSize, QByteArray& bytes);

}  // namespace tessellor

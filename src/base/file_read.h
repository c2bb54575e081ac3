#pragma once

#include <QByteArray>
#include <QString>

namespace tessellor {

// Why a whole file was not read; `kind == kRead` means it was.
struct FileReadFailure {
    enum Kind { kRead, kNotRegular, kTooLarge, kSystem };
    Kind kind = kRead;
    QString systemReason;  // the system's words, for kSystem

    bool failed() const { return kind != kRead; }
};

// Reads a whole file that is a regular file (links followed) of at most `maxSize` bytes. A
// folder, a named pipe or a device is refused without being read or waited on, and a larger
// file without being read.
FileReadFailure readWholeFile(const QString& path, qint64 maxSize, QByteArray& bytes);

}  // namespace tessellor

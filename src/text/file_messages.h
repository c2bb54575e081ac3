#pragma once

#include <QString>

#include "base/file_read.h"
#include "text/message.h"

namespace tessellor {

// Why a file was not read, as a reason for the messages below: a folder, pipe or device, a file
// over `maxSize` bytes, or the system's words.
Message fileReadReason(const FileReadFailure& failure, qint64 maxSize);

// "Error! Cannot read the file " + path + " : " + reason.
Message unreadableFileMessage(const QString& path, const Message& reason);

// "Error! Cannot write the file " + path + " : " + reason.
Message unwritableFileMessage(const QString& path, const Message& reason);
Message unwritableFileMessage(const QString& path, const QString& reason);

}  // namespace tessellor

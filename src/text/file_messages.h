#pragma once

#include <QString>

#include "text/message.h"

namespace tessellor {

// "Error! Cannot read the file " + path + " : " + reason.
Message unreadableFileMessage(const QString& path, const Message& reason);

// "Error! Cannot write the file " + path + " : " + reason.
Message unwritableFileMessage(const QString& path, const Message& reason);
Message unwritableFileMessage(const QString& path, const QString& reason);

}  // namespace tessellor

#pragma once

#include <QByteArray>
#include <QString>

#include "text/message.h"

namespace tessellor {

// Writes a whole file through a temporary file and a rename: on any failure the previous file
// stays as it was. Returns an empty text on success, else the system's reason.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);

// "Error! Cannot write the file " + path + " : " + reason: the one message of a failed write.
Message cannotWriteMessage(const QString& path, const Message& reason);
Message cannotWriteMessage(const QString& path, const QString& reason);

}  // namespace tessellor

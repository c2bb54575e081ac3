#pragma once

#include <QByteArray>
#include <QString>

namespace tessellor {

// Writes a whole file through a temporary file and a rename: on any failure the previous file
// stays as it was. Returns an empty text on success, else the system's reason.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace tessellor

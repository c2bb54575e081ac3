#pragma once

#include <QByteArray>
#include <QString>

#include "project/row_file.h"
#include "text/message.h"

namespace tessellor {

// A generated description file: its whole text, or the message that stopped the generation.
struct Generated {
    QByteArray bytes;
    Message error;

    bool ok() const { return error.isEmpty(); }
};

// Writes a generated file whole to `path`. Nothing is written when the generation stopped; a
// failed write leaves the previous file as it was. Returns the message to show, empty on success.
Message writeGenerated(const QString& path, const Generated& generated);

}  // namespace tessellor

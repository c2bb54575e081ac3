#pragma once

#include <QByteArray>
#include <QString>

#include "text/result.h"

namespace tessellor {

// A generated description file: its whole text, or the message that stopped the generation.
using Generated = Result<QByteArray>;

// Writes a generated file whole to `path`. Nothing is written when the generation stopped; a
// failed write leaves the previous file as it was. An existing `path` that is not a regular
// file (a folder, a pipe, a device, or a link to one) is refused, never replaced.
Status writeGenerated(const QString& path, const Generated& generated);

}  // namespace tessellor

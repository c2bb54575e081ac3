#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessellor::cli {

// inspect PROJECT_DIR | BANK1 BANK2 [--json]: decodes a device image onto `out`, as text for
// people or as one JSON object. Exit 1 when the image holds a problem or cannot be read.
int inspect(const QStringList& operands, QTextStream& out, QTextStream& err);

}  // namespace tessellor::cli

#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessellor::cli {

// check [--json] [--strict] PROJECT_DIR: the project's errors and warnings on `out`, one line
// each or one JSON object; writes nothing. Exit 1 with an error, or with any finding under
// --strict.
int check(const QStringList& operands, QTextStream& out, QTextStream& err);

}  // namespace tessellor::cli

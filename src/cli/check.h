#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessellor::cli {

// check PROJECT_DIR: every project file's own validation, then the refusals of the image
// builder and the description writers; writes nothing. One line per finding on `out`.
int check(const QStringList& operands, QTextStream& out, QTextStream& err);

}  // namespace tessellor::cli

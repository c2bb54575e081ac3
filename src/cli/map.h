#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessellor::cli {

// map PROJECT_DIR [--json | --html FILE|-]: which rows put and take each position of the two
// internal arrays, as text, as JSON, or as a printable HTML page written whole to FILE (or to
// standard output for "-").
int map(const QStringList& operands, QTextStream& out, QTextStream& err);

}  // namespace tessellor::cli

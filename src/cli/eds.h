#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessellor::cli {

// tessellor-cli eds PROJECT_DIR OUTPUT: writes the project's CANopen EDS file.
int eds(const QStringList& operands, QTextStream& out, QTextStream& err);

}  // namespace tessellor::cli

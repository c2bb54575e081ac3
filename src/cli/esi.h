#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessellor::cli {

// tessellor-cli esi PROJECT_DIR OUTPUT: writes the project's EtherCAT ESI file.
int esi(const QStringList& operands, QTextStream& out, QTextStream& err);

}  // namespace tessellor::cli

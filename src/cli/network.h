#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessellor::cli {

// network PROJECT_DIR [--json]: the CANopen devices the project keeps, the rows that talk to
// each and the network check's findings about them, as text or one JSON object.
int network(const QStringList& operands, QTextStream& out, QTextStream& err);

}  // namespace tessellor::cli

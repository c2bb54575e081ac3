/*
 * Runs the shared description writer with generateEsi as the generator.
 */
#include "cli/esi.h"

#include "cli/description_command.h"
#include "descriptions/esi_writer.h"

namespace tessellor::cli {

int esi(const QStringList& operands, QTextStream&, QTextStream& err) {
    return writeDescription(operands, err, generateEsi);
}

}  // namespace tessellor::cli

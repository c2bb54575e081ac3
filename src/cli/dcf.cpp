/*
 * Checks the NODE operand, then passes the project folder and OUTPUT to the shared description
 * writer with a DCF generator bound to that node.
 */
#include "cli/dcf.h"

#include <optional>

#include "base/canopen_limits.h"
#include "base/integer_text.h"
#include "cli/cli.h"
#include "cli/description_command.h"
#include "descriptions/dcf_generator.h"
#include "project/network_texts.h"

namespace tessellor::cli {

int dcf(const QStringList& operands, QTextStream&, QTextStream& err) {
    // Operands are PROJECT_DIR, NODE, OUTPUT; a bad NODE is a usage error (exit 2), raised before
    // the project is even looked for.
    const std::optional<std::int32_t> node = readInt32(operands[1]);
    if (!node || !canopen::isNodeId(*node))
        return usageError(err, Message(texts::kCliNotNode).value(operands[1]));
    return writeDescription({operands[0], operands[2]}, err,
                            [&](const ProjectFiles& files) { return generateDcf(files, *node); });
}

}  // namespace tessellor::cli

/*
 * Runs the shared description writer with an EDS generator given the time that descriptionTime()
 * returns.
 */
#include "cli/eds.h"

#include "cli/description_command.h"
#include "descriptions/description_time.h"
#include "descriptions/eds_writer.h"

namespace tessellor::cli {

int eds(const QStringList& operands, QTextStream&, QTextStream& err) {
    return writeDescription(operands, err, [](const ProjectFiles& files) {
        return generateEds(files, descriptionTime());
    });
}

}  // namespace tessellor::cli

/*
 * The common body of the description commands: it finds the project, checks the target, generates,
 * writes, and reports the single failure on `err`.
 */
#include "cli/description_command.h"

#include "cli/cli.h"

namespace tessellor::cli {

int writeDescription(const QStringList& operands, QTextStream& err,
                     const std::function<Generated(const ProjectFiles&)>& generate) {
    const std::optional<ProjectFiles> project = existingProject(operands[0], err);
    if (!project)
        return kFailure;
    const QString& target = operands[1];
    // The target is checked before `generate` runs, so a refused target costs no generation;
    // `written` carries whichever step failed first.
    Status written = checkDescriptionTarget(*project, target);
    if (written)
        written = writeGenerated(target, generate(*project));
    if (written)
        return kSuccess;
    err << written.error().render() << Qt::endl;
    return kFailure;
}

}  // namespace tessellor::cli

#include "cli/check.h"

#include <QFileInfo>

#include "base/file_read.h"
#include "cli/cli.h"
#include "cli/project_checks.h"
#include "descriptions/description_time.h"
#include "descriptions/eds_writer.h"
#include "descriptions/esi_writer.h"
#include "image/image_builder.h"

namespace tessellor::cli {
namespace {

// The refusals of the commands that write from the project, named after the command.
std::vector<std::pair<QString, Message>> writerRefusals(const ProjectFiles& files) {
    std::vector<std::pair<QString, Message>> refusals;
    if (const auto image = image::Build_Image(files); !image)
        refusals.emplace_back(QStringLiteral("build-image"), image.error());
    if (const Generated eds = generateEds(files, descriptionTime()); !eds)
        refusals.emplace_back(QStringLiteral("eds"), eds.error());
    if (const Generated esi = generateEsi(files); !esi)
        refusals.emplace_back(QStringLiteral("esi"), esi.error());
    return refusals;
}

}  // namespace

int check(const QStringList& operands, QTextStream& out, QTextStream& err) {
    const std::optional<ProjectFiles> project = existingProject(operands.at(0), err);
    if (!project)
        return kFailure;
    const ProjectFiles& files = *project;
    int findings = 0;
    for (const FileCheck& fileCheck : fileChecks()) {
        const QString& path = files.*fileCheck.path;
        if (!isPresent(path))
            continue;
        if (const std::optional<Message> failure = fileCheck.validate(files)) {
            out << QFileInfo(path).fileName() << ": " << failure->render() << Qt::endl;
            ++findings;
        }
    }
    for (const auto& [command, refusal] : writerRefusals(files)) {
        out << command << ": " << refusal.render() << Qt::endl;
        ++findings;
    }
    return findings == 0 ? kSuccess : kFailure;
}

}  // namespace tessellor::cli

#include "cli/map.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include "cli/cli.h"
#include "cli/description_command.h"
#include "descriptions/description_time.h"
#include "map/map_page.h"
#include "map/map_report.h"
#include "text/text_indices.h"

namespace tessellor::cli {
namespace {

enum class Form { Text, Json, Html };

// The page of the project in `folder`; its name is the folder's.
Generated pageOf(const QString& folder, const ProjectFiles& files) {
    const Result<data_map::DataMap> map = data_map::readNamedDataMap(files);
    if (!map)
        return map.error();
    const QString project =
        QFileInfo(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())).fileName();
    return data_map::mapPage(*map, project, descriptionTime());
}

// Text and JSON go to `out`, whose failure to reach standard output the tool reports as for
// every command.
int report(const QString& folder, Form form, QTextStream& out, QTextStream& err) {
    const std::optional<ProjectFiles> project = existingProject(folder, err);
    if (!project)
        return kFailure;
    const Result<data_map::DataMap> map = data_map::readNamedDataMap(*project);
    if (!map) {
        err << map.error().render() << Qt::endl;
        return kFailure;
    }
    if (form == Form::Json)
        out << QJsonDocument(data_map::mapJson(*map)).toJson(QJsonDocument::Indented);
    else
        out << data_map::mapText(*map);
    return kSuccess;
}

}  // namespace

// The arguments in the order of the command line's reading: the folder, then --json, then
// --html and its file.
int map(const QStringList& operands, QTextStream& out, QTextStream& err) {
    const QString& folder = operands[0];
    const bool json = operands.contains(QStringLiteral("--json"));
    const qsizetype html = operands.indexOf(QStringLiteral("--html"));
    if (json && html > 0)
        return usageError(err, Message(texts::kCliJsonOrHtml));
    if (html > 0) {
        return writeDescription({folder, operands[html + 1]}, err,
                                [&](const ProjectFiles& files) { return pageOf(folder, files); });
    }
    return report(folder, json ? Form::Json : Form::Text, out, err);
}

}  // namespace tessellor::cli

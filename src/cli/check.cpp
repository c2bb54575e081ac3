#include "cli/check.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/terminal_text.h"
#include "cli/cli.h"
#include "lint/lint_texts.h"
#include "lint/project_check.h"

namespace tessellor::cli {
namespace {

using lint::Finding;
using lint::Severity;

// Options as checkOptions reads them.
struct CheckOptions {
    bool json = false;
    bool strict = false;
    QString folder;
};

// The arguments in the order of the command line's reading: the folder, then the flags given.
CheckOptions checkOptions(const QStringList& arguments) {
    // The flags are found anywhere in the list; the folder must already be first, as
    // orderedArguments places it.
    return {arguments.contains(QStringLiteral("--json")),
            arguments.contains(QStringLiteral("--strict")), arguments[0]};
}

}  // namespace

void writeFinding(QTextStream& out, const Finding& finding) {
    // A finding with no file is labelled by its rule name.
    const QString source =
        finding.file.isEmpty() ? QString::fromLatin1(finding.rule) : finding.file;
    const int severity =
        finding.severity == Severity::Error ? texts::kLintError : texts::kLintWarning;
    // Both the source and the message may hold text taken from project files, so control
    // characters are escaped.
    out << terminalSafe(source) << ": " << Message(severity).render() << ": "
        << terminalSafe(finding.message.render()) << Qt::endl;
}

QJsonObject jsonFinding(const Finding& finding) {
    QJsonObject object;
    object[QLatin1String("severity")] =
        finding.severity == Severity::Error ? QLatin1String("error") : QLatin1String("warning");
    if (!finding.file.isEmpty())
        object[QLatin1String("file")] = finding.file;
    if (!finding.section.isEmpty())
        object[QLatin1String("section")] = finding.section;
    // Row 0 means there is no row, and the field is left out.
    if (finding.row > 0)
        object[QLatin1String("row")] = finding.row;
    if (!finding.column.isEmpty())
        object[QLatin1String("column")] = finding.column;
    object[QLatin1String("rule")] = QLatin1String(finding.rule);
    object[QLatin1String("message")] = finding.message.render();
    return object;
}

int check(const QStringList& operands, QTextStream& out, QTextStream& err) {
    const CheckOptions options = checkOptions(operands);
    const std::optional<ProjectFiles> project = existingProject(options.folder, err);
    if (!project)
        return kFailure;
    const lint::Findings findings = lint::checkProject(*project);
    // Every finding that is not an error counts as a warning.
    const auto errors = std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Severity::Error;
    });
    const auto warnings = std::ssize(findings) - errors;
    if (options.json) {
        QJsonArray list;
        for (const Finding& finding : findings)
            list.append(jsonFinding(finding));
        const QJsonObject document{{QLatin1String("findings"), list},
                                   {QLatin1String("errors"), static_cast<qint64>(errors)},
                                   {QLatin1String("warnings"), static_cast<qint64>(warnings)}};
        // Flushed here, since the JSON output ends with no Qt::endl.
        out << QJsonDocument(document).toJson(QJsonDocument::Indented);
        out.flush();
    } else {
        for (const Finding& finding : findings)
            writeFinding(out, finding);
    }
    // Warnings alone fail only under --strict.
    const bool fails = errors > 0 || (options.strict && warnings > 0);
    return fails ? kFailure : kSuccess;
}

}  // namespace tessellor::cli

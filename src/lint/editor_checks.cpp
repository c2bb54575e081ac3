/*
 * Turns the checks the editors run on OK, and the builds of the outputs, into error findings.
 * editorFindings walks a fixed table pairing each ProjectFiles path with a check: the general
 * parameters go through generalParameterCheck, each table file through editorCheck instantiated
 * with its editor and layout. refusalFindings builds the device image, EDS and ESI and reports
 * each one that fails.
 */
#include "lint/editor_checks.h"

#include <QFileInfo>
#include <optional>

#include "base/file_read.h"
#include "descriptions/description_time.h"
#include "descriptions/eds_writer.h"
#include "descriptions/esi_writer.h"
#include "editors/ethercat_group_editor.h"
#include "editors/ethercat_variable_editor.h"
#include "editors/general_parameter_editor.h"
#include "editors/pdo_editor.h"
#include "editors/sdo_client_editor.h"
#include "editors/sdo_server_editor.h"
#include "image/image_builder.h"
#include "lint/rules.h"

namespace tessellor::lint {
namespace {

// Only the file name, not its directory, is kept; the row stays 0 and the other cell fields empty
// until a caller names the cell.
Finding editorError(const QString& path, const Message& message) {
    return {Severity::Error, rules::kEditor, QFileInfo(path).fileName(), {}, 0, {}, message};
}

// The checks of a table editor whose table k shows section k of `layout`: loading its file,
// then the checks of OK.
template <typename Editor, const project::FileLayout& layout>
std::optional<Finding> editorCheck(const QString& path, const ProjectFiles& files) {
    Editor editor;
    // Only the first message of a failed load is reported, and the checks of OK are then not run.
    if (const std::vector<Message> unread = editor.open(files); !unread.empty())
        return editorError(path, unread.front());
    const std::optional<TableFailure> failure = editor.validate();
    if (!failure)
        return std::nullopt;
    Finding finding = editorError(path, failure->message);
    // failure->cell.table indexes both the editor's tables and layout.sections, which holds only
    // because table k shows section k; the column number is turned back into its attribute name.
    const Table& table = editor.table(failure->cell.table);
    finding.section = QString::fromLatin1(layout.sections[failure->cell.table].name());
    finding.row = failure->cell.row;
    finding.column = QString::fromLatin1(table.column(failure->cell.column).attribute);
    return finding;
}

// The checks of the general parameters: loading ParGen.xml, then the checks of OK.
std::optional<Finding> generalParameterCheck(const QString& path, const ProjectFiles& files) {
    GeneralParameterEditor editor;
    if (const Status opened = editor.open(files); !opened)
        return editorError(path, opened.error());
    // Controllo_Dati names an element, not a row, so only the column is set.
    const std::optional<par_gen::CheckFailure> failure = editor.values().Controllo_Dati();
    if (!failure)
        return std::nullopt;
    Finding finding = editorError(path, failure->message);
    finding.column = QString::fromLatin1(par_gen::elementName(failure->element));
    return finding;
}

struct FileCheck {
    // A member pointer, so the one static table can read the path from any ProjectFiles.
    QString ProjectFiles::*path;
    std::optional<Finding> (*check)(const QString& path, const ProjectFiles& files);
};

}  // namespace

Findings editorFindings(const ProjectFiles& files) {
    static const FileCheck checks[] = {
        {&ProjectFiles::parGen, generalParameterCheck},
        {&ProjectFiles::etherCatSlaveGroup,
         editorCheck<EtherCatGroupEditor, project::kEtherCatSlaveGroupFile>},
        {&ProjectFiles::etherCatSlave,
         editorCheck<EtherCatVariableEditor, project::kEtherCatSlaveFile>},
        {&ProjectFiles::pdoCanOpen, editorCheck<PdoEditor, project::kPdoCanOpenFile>},
        {&ProjectFiles::sdoClientCanOpen,
         editorCheck<SdoClientEditor, project::kSdoClientCanOpenFile>},
        {&ProjectFiles::sdoServerCanOpen,
         editorCheck<SdoServerEditor, project::kSdoServerCanOpenFile>},
    };
    Findings findings;
    for (const FileCheck& fileCheck : checks) {
        const QString& path = files.*fileCheck.path;
        // Absent files are skipped, and each present file yields at most one finding.
        if (!isPresent(path))
            continue;
        if (std::optional<Finding> finding = fileCheck.check(path, files))
            findings.push_back(std::move(*finding));
    }
    return findings;
}

Findings refusalFindings(const ProjectFiles& files) {
    Findings findings;
    const auto refused = [&findings](const char* rule, const Message& message) {
        findings.push_back({Severity::Error, rule, {}, {}, 0, {}, message});
    };
    // The three builds are independent, so up to three refusals appear; they name no file since
    // they concern the project as a whole.
    if (const auto image = image::Build_Image(files); !image)
        refused(rules::kBuildImage, image.error());
    if (const Generated eds = generateEds(files, descriptionTime()); !eds)
        refused(rules::kEds, eds.error());
    if (const Generated esi = generateEsi(files); !esi)
        refused(rules::kEsi, esi.error());
    return findings;
}

}  // namespace tessellor::lint

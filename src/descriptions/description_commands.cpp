#include "descriptions/description_commands.h"

#include <QFileInfo>
#include <functional>

#include "descriptions/description_texts.h"
#include "descriptions/description_time.h"
#include "descriptions/eds_writer.h"
#include "descriptions/esi_writer.h"
#include "project/project_store.h"
#include "text/text_indices.h"
#include "text/text_table.h"

namespace tessellor {
namespace {

// Asks for the target, refuses a file of the project, asks before an existing file is
// replaced, then writes the generated text. Returns the file written, empty when none was.
QString saveDescription(const QString& projectFolder, Messenger& messenger,
                        const Messenger::SaveRequest& request,
                        const std::function<Generated(const ProjectFiles&)>& generate) {
    const QString path = messenger.saveFileName(request);
    if (path.isEmpty())
        return {};
    const ProjectFiles files = projectFilesIn(projectFolder);
    if (const Status allowed = checkDescriptionTarget(files, path); !allowed) {
        messenger.error(allowed.error());
        return {};
    }
    if (QFileInfo::exists(path) && !messenger.confirmLoss(Message(texts::kFileExistsOverwrite)))
        return {};
    if (const Status written = writeGenerated(path, generate(files)); !written) {
        messenger.error(written.error());
        return {};
    }
    return path;
}

// The save dialog of a description file, in the language shown: `title`, and the filter named
// by the file kind `kind` with its name pattern.
Messenger::SaveRequest saveRequest(const QString& projectFolder, int title, int kind,
                                   const char* pattern, const char* suffix) {
    const TextTable& texts = uiTexts();
    return {
        .title = texts[title],
        .folder = projectFolder,
        .filter = texts[kind] + QStringLiteral(" (") + QLatin1String(pattern) + u')',
        .defaultSuffix = QString::fromLatin1(suffix),
    };
}

}  // namespace

QString Build_EDS_File(const QString& projectFolder, Messenger& messenger) {
    return saveDescription(
        projectFolder, messenger,
        saveRequest(projectFolder, texts::kSaveEdsTitle, texts::kEdsFileKind, "*.eds", "eds"),
        [](const ProjectFiles& files) { return generateEds(files, descriptionTime()); });
}

QString Build_ESI_File(const QString& projectFolder, Messenger& messenger) {
    return saveDescription(
        projectFolder, messenger,
        saveRequest(projectFolder, texts::kSaveEsiTitle, texts::kEsiFileKind, "*.xml", "xml"),
        generateEsi);
}

}  // namespace tessellor

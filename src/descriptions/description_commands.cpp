#include "descriptions/description_commands.h"

#include <QFileInfo>

#include "descriptions/description_time.h"
#include "descriptions/eds_writer.h"
#include "descriptions/esi_writer.h"
#include "project/project_store.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

void writeAndReport(const QString& path, const Generated& generated, Messenger& messenger) {
    if (const Status written = writeGenerated(path, generated); !written)
        messenger.error(written.error());
}

}  // namespace

void Build_EDS_File(const QString& projectFolder, Messenger& messenger) {
    const QString path = messenger.saveFileName(
        {{}, projectFolder, {}, QStringLiteral("Electronic Data Sheet (*.eds)"), "eds"});
    if (path.isEmpty())
        return;
    writeAndReport(path, generateEds(projectFilesIn(projectFolder), descriptionTime()), messenger);
}

void Build_ESI_File(const QString& projectFolder, Messenger& messenger) {
    const QString path = messenger.saveFileName(
        {{}, projectFolder, {}, QStringLiteral("EtherCAT ESI File (*.xml)"), "xml"});
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path) && !messenger.question(Message(texts::kFileExistsOverwrite)))
        return;
    writeAndReport(path, generateEsi(projectFilesIn(projectFolder)), messenger);
}

}  // namespace tessellor

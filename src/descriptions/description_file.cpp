/*
 * Checks and writes a generated description file: checkDescriptionTarget resolves links and
 * canonical folders, so a target that lands on a project file or in the bin folder is refused;
 * writeGenerated then refuses a non-regular target and writes atomically.
 */
#include "descriptions/description_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "app/safe_write.h"
#include "descriptions/description_texts.h"
#include "text/file_messages.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

// Where a write to `path` lands: every link followed, the folder in its canonical form. The
// file itself need not exist.
QString landingPath(const QString& path) {
    // The cap stops a cycle of links from looping forever; past it, the last link reached stands
    // as the landing.
    constexpr int kMaxLinks = 40;
    QFileInfo info(path);
    for (int link = 0; link < kMaxLinks && info.isSymLink(); ++link)
        info = QFileInfo(info.symLinkTarget());
    // canonicalPath is empty for a folder that does not exist, so the absolute path is used
    // instead.
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + u'/' + info.fileName();
}

}  // namespace

Status checkDescriptionTarget(const ProjectFiles& files, const QString& target) {
    const QString landing = landingPath(target);
    // The bin folder is the folder where bank1 lands, so any target beside it is refused.
    const bool inBin =
        QFileInfo(landing).absolutePath() == QFileInfo(landingPath(files.bank1)).absolutePath();
    const std::array<QString, 6> ownFiles = files.ownFiles();
    const bool own = std::any_of(ownFiles.begin(), ownFiles.end(),
                                 [&](const QString& file) { return landingPath(file) == landing; });
    if (inBin || own)
        return Message(texts::kProjectFileTarget).value(QDir::toNativeSeparators(target));
    return {};
}

Status writeGenerated(const QString& path, const Generated& generated) {
    if (!generated)
        return generated.error();
    if (const QFileInfo target(path); target.exists() && !target.isFile())
        return unwritableFileMessage(path, Message(texts::kNotRegularFile));
    if (const Status written = writeFileAtomically(path, *generated); !written)
        return unwritableFileMessage(path, written.error());
    return {};
}

}  // namespace tessellor

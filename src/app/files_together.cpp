#include "app/files_together.h"

#include <QDir>
#include <QFileInfo>

#include "app/program_folder.h"
#include "app/safe_write.h"
#include "base/platform.h"
#include "text/file_messages.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

// The new folder is built under this name beside the old one; after the swap the name holds
// the old folder until it is removed.
QString stagingFolderOf(const QFileInfo& folder) {
    return pathIn(folder.absolutePath(), u'.' + folder.fileName() + QStringLiteral(".new"));
}

// Removes what stands at `path`: a folder with its content, anything else by its own name. A
// symbolic link is removed itself and never followed.
void removeEntry(const QString& path) {
    const QFileInfo entry(path);
    if (entry.isDir() && !entry.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

// What keeps `files` from being written into `folder`; empty when nothing does.
Message refusal(const QFileInfo& folder, const NamedFiles& files) {
    if (folder.isSymLink())
        return unwritableFileMessage(folder.filePath(), Message(texts::kSymbolicLink));
    if (folder.exists() && !folder.isDir())
        return unwritableFileMessage(folder.filePath(), Message(texts::kNotAFolder));
    for (const auto& file : files) {
        const QFileInfo target(pathIn(folder.filePath(), file.first));
        if (target.isSymLink())
            return unwritableFileMessage(target.filePath(), Message(texts::kSymbolicLink));
        if (target.exists() && !target.isFile())
            return unwritableFileMessage(target.filePath(), Message(texts::kNotRegularFile));
    }
    return {};
}

// Gives `to` a hard link to every entry of `from` except the names in `skipped`; sub-folders
// are made anew and filled the same way.
Message linkContent(const QString& from, const QString& to, const QStringList& skipped) {
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (skipped.contains(entry.fileName()))
            continue;
        const QString target = pathIn(to, entry.fileName());
        const bool folder = entry.isDir() && !entry.isSymLink();
        const QString reason =
            folder ? platform::createFolder(target) : platform::hardLink(entry.filePath(), target);
        if (!reason.isEmpty())
            return unwritableFileMessage(target, reason);
        if (folder) {
            if (Message error = linkContent(entry.filePath(), target, {}); !error.isEmpty())
                return error;
        }
    }
    return {};
}

Message fillStaging(const QFileInfo& folder, const QString& staging, const NamedFiles& files) {
    if (const QString reason = platform::createFolder(staging); !reason.isEmpty())
        return unwritableFileMessage(staging, reason);
    QStringList names;
    for (const auto& [name, bytes] : files) {
        names << name;
        const QString path = pathIn(staging, name);
        if (const QString reason = writeFileAtomically(path, bytes); !reason.isEmpty())
            return unwritableFileMessage(pathIn(folder.filePath(), name), reason);
    }
    if (folder.exists()) {
        if (Message error = linkContent(folder.filePath(), staging, names); !error.isEmpty())
            return error;
    }
    platform::syncFolder(staging);
    return {};
}

// Puts the staging folder in the folder's place.
QString swapIn(const QFileInfo& folder, const QString& staging, const NamedFiles& files) {
    if (!folder.exists())
        return platform::replacePath(staging, folder.filePath());
    bool unsupported = false;
    const QString reason = platform::exchangePaths(staging, folder.filePath(), unsupported);
    if (!unsupported)
        return reason;
    // Without an exchange in one step the files are replaced one after the other, each in one
    // step: a run killed between two of them leaves the folder part new and part old.
    for (const auto& file : files) {
        const QString target = pathIn(folder.filePath(), file.first);
        if (const QString failed = platform::replacePath(pathIn(staging, file.first), target);
            !failed.isEmpty())
            return failed;
    }
    return {};
}

}  // namespace

Message writeFilesTogether(const QString& folderPath, const NamedFiles& files) {
    const QFileInfo folder(QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath()));
    if (Message refused = refusal(folder, files); !refused.isEmpty())
        return refused;
    const QString staging = stagingFolderOf(folder);
    removeEntry(staging);
    Message error = fillStaging(folder, staging, files);
    if (error.isEmpty()) {
        if (const QString reason = swapIn(folder, staging, files); !reason.isEmpty())
            error = unwritableFileMessage(folder.filePath(), reason);
        else
            platform::syncFolder(folder.absolutePath());
    }
    removeEntry(staging);
    return error;
}

}  // namespace tessellor

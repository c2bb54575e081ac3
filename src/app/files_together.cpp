#include "app/files_together.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "app/program_folder.h"
#include "app/safe_write.h"
#include "base/file_read.h"
#include "base/platform.h"
#include "text/file_messages.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

// Each write builds the new folder under a name of its own beside the old one,
// ".NAME.new-" and six letters; after the swap that name holds the old folder until it is
// cleared. Writers take turns through a lock on the folder that holds the folder and those
// beside it.
QString stagingPrefix(const QFileInfo& folder) {
    return u'.' + folder.fileName() + QStringLiteral(".new");
}

QFileInfoList entriesOf(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
}

bool isSubFolder(const QFileInfo& entry) {
    return entry.isDir() && !entry.isSymLink();
}

// What keeps `files` from being written into `folder`, if anything.
Status refusal(const QFileInfo& folder, const NamedFiles& files) {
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

Message folderInUse(const QFileInfo& folder, const platform::FolderLock& lock) {
    if (!lock.busy)
        return unwritableFileMessage(folder.absolutePath(), lock.error);
    return unwritableFileMessage(folder.filePath(), Message(texts::kFolderInUse));
}

// Empties a staging folder and removes it. The sub-folders a write had moved there and not
// yet swapped in go back to `folder`; everything else there is a link or a file of that write.
// Something that cannot go back keeps the staging folder, so nothing is lost. Anything but a
// folder under the staging name is removed itself, a link never followed.
void clearStaging(const QString& staging, const QString& folder) {
    if (!isSubFolder(QFileInfo(staging))) {
        QFile::remove(staging);
        return;
    }
    for (const QFileInfo& entry : entriesOf(staging)) {
        const QString home = pathIn(folder, entry.fileName());
        if (!isSubFolder(entry))
            QFile::remove(entry.filePath());
        else if (!isPresent(home))
            platform::replacePath(entry.filePath(), home);
    }
    platform::removeFolder(staging);
}

// Holding the lock, every staging folder beside `folder` is one that no running write holds.
void clearStaleStaging(const QFileInfo& folder) {
    const QString prefix = stagingPrefix(folder);
    const QStringList names = QDir(folder.absolutePath())
                                  .entryList({prefix, prefix + QStringLiteral("-*")},
                                             QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        clearStaging(pathIn(folder.absolutePath(), name), folder.filePath());
}

QString randomLetters() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString letters;
    for (int count = 0; count < 6; ++count)
        letters += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    return letters;
}

// A new staging folder beside `folder`, with the folder's owner and permissions when it exists.
// `staging` is set only when the folder was made.
Status createStaging(const QFileInfo& folder, QString& staging) {
    QString path;
    QString reason;
    do {
        path = pathIn(folder.absolutePath(), stagingPrefix(folder) + u'-' + randomLetters());
        reason = platform::createFolder(path);
    } while (!reason.isEmpty() && isPresent(path));
    if (!reason.isEmpty())
        return unwritableFileMessage(folder.filePath(), reason);
    staging = path;
    if (folder.exists())
        reason = platform::copyOwnerAndMode(folder.filePath(), staging);
    if (!reason.isEmpty())
        return unwritableFileMessage(folder.filePath(), reason);
    return {};
}

// The new files, with the owner and permissions of the files they replace.
Status writeNewFiles(const QFileInfo& folder, const QString& staging, const NamedFiles& files) {
    for (const auto& [name, bytes] : files) {
        const QString path = pathIn(staging, name);
        const QString target = pathIn(folder.filePath(), name);
        if (const Status written = writeFileAtomically(path, bytes); !written)
            return unwritableFileMessage(target, written.error());
        const QString reason =
            QFileInfo::exists(target) ? platform::copyOwnerAndMode(target, path) : QString();
        if (!reason.isEmpty())
            return unwritableFileMessage(target, reason);
    }
    return {};
}

// Takes every other entry of `folder` along into `staging`: a file (or link, or device) by a
// second name for it, a sub-folder by moving it. A sub-folder moved here goes back when the
// write stops (clearStaging).
Status takeAlong(const QFileInfo& folder, const QString& staging, const NamedFiles& files) {
    QStringList written;
    for (const auto& file : files)
        written << file.first;
    for (const QFileInfo& entry : entriesOf(folder.filePath())) {
        if (written.contains(entry.fileName()))
            continue;
        const QString target = pathIn(staging, entry.fileName());
        const QString reason = isSubFolder(entry) ? platform::replacePath(entry.filePath(), target)
                                                  : platform::hardLink(entry.filePath(), target);
        if (!reason.isEmpty()) {
            return unwritableFileMessage(entry.filePath(),
                                         Message(texts::kEntryStaysBehind).value(reason));
        }
    }
    return {};
}

// Puts the staging folder in the folder's place in one step.
Status swapIn(const QFileInfo& folder, const QString& staging) {
    if (!folder.exists()) {
        const QString reason = platform::replacePath(staging, folder.filePath());
        if (!reason.isEmpty())
            return unwritableFileMessage(folder.filePath(), reason);
        return {};
    }
    bool unsupported = false;
    const QString reason = platform::exchangePaths(staging, folder.filePath(), unsupported);
    if (reason.isEmpty())
        return {};
    if (unsupported) {
        return unwritableFileMessage(folder.filePath(),
                                     Message(texts::kNoSwapInOneStep).value(reason));
    }
    return unwritableFileMessage(folder.filePath(), reason);
}

}  // namespace

Status writeFilesTogether(const QString& folderPath, const NamedFiles& files, int lockWaitMs) {
    QFileInfo folder(QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath()));
    if (Status allowed = refusal(folder, files); !allowed)
        return allowed;
    const platform::FolderLock lock = platform::lockFolder(folder.absolutePath(), lockWaitMs);
    if (lock.descriptor < 0)
        return folderInUse(folder, lock);
    // The writer that held the lock may have made the folder meanwhile.
    folder.refresh();
    // Writers of a folder inside this one hold a lock on it: they finish before it is swapped.
    platform::FolderLock inner;
    if (folder.isDir()) {
        inner = platform::lockFolder(folder.filePath(), lockWaitMs);
        if (inner.descriptor < 0) {
            platform::closeDescriptor(lock.descriptor);
            return folderInUse(folder, inner);
        }
    }
    clearStaleStaging(folder);

    QString staging;
    Status written = createStaging(folder, staging);
    if (written)
        written = writeNewFiles(folder, staging, files);
    if (written && folder.exists())
        written = takeAlong(folder, staging, files);
    if (written) {
        platform::syncFolder(staging);
        written = swapIn(folder, staging);
    }
    if (written)
        platform::syncFolder(folder.absolutePath());
    // After the swap the staging name holds the old folder: its old files go.
    if (!staging.isEmpty())
        clearStaging(staging, folder.filePath());
    if (inner.descriptor >= 0)
        platform::closeDescriptor(inner.descriptor);
    platform::closeDescriptor(lock.descriptor);
    return written;
}

}  // namespace tessellor

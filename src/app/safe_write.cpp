#include "app/safe_write.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "base/platform.h"
#include "text/file_messages.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

// A whole-file replace gives its temporary file the name NAME.XXXXXX (six letters of either
// case) just before renaming it over NAME: a run killed in between leaves it behind. One of
// those names is taken for such a leftover when it is a regular file untouched for longer than
// any replace takes. A name in letters of one case only, or a capitalised word, is left alone:
// it may be the user's own ("NAME.backup", "NAME.Backup").
bool isLeftOverTemporary(const QFileInfo& entry) {
    static const QRegularExpression kSuffix(QStringLiteral("^[A-Za-z]{6}$"));
    const QString suffix = entry.suffix();
    if (!kSuffix.match(suffix).hasMatch())
        return false;
    const QString tail = suffix.mid(1);
    const bool bothCases = suffix != suffix.toLower() && suffix != suffix.toUpper();
    const bool capitalisedWord = suffix.front().isUpper() && tail == tail.toLower();
    return bothCases && !capitalisedWord && entry.isFile() && !entry.isSymLink() &&
           entry.lastModified().secsTo(QDateTime::currentDateTime()) > kLeftOverAgeSeconds;
}

void removeLeftOverTemporaries(const QString& path) {
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    const QStringList names = folder.entryList({file.fileName() + QStringLiteral(".??????")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (isLeftOverTemporary(QFileInfo(folder.filePath(name))))
            QFile::remove(folder.filePath(name));
    }
}

}  // namespace

bool writeAll(QFileDevice& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return file.flush();
}

Status writeFileAtomically(const QString& path, const QByteArray& bytes) {
    removeLeftOverTemporaries(path);
    QSaveFile file(path);
    const auto systemReason = [&file] { return Message().value(file.errorString()); };
    if (!file.open(QIODevice::WriteOnly))
        return systemReason();
    // Written, flushed and synced here, so that a full disk shows with the system's reason: a
    // commit that fails on an earlier error reports no reason of its own.
    if (!writeAll(file, bytes))
        return systemReason();
    if (const QString reason = platform::syncFile(file.handle()); !reason.isEmpty())
        return Message().value(reason);
    if (!file.commit())
        return systemReason();
    return {};
}

Status writeProjectFile(const QString& path, const QByteArray& bytes) {
    if (const QFileInfo file(path); file.isSymLink()) {
        return unwritableFileMessage(path,
                                     Message(texts::kSymbolicLink)
                                         .text(texts::kLinkPointsTo)
                                         .value(QDir::toNativeSeparators(file.symLinkTarget())));
    }
    if (const Status written = writeFileAtomically(path, bytes); !written)
        return unwritableFileMessage(path, written.error());
    return {};
}

}  // namespace tessellor

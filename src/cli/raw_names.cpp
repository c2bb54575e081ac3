#include "cli/raw_names.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

#include "base/platform.h"
#include "text/file_messages.h"

namespace tessellor::cli {
namespace {

// The folder part and the last part of a name; a name without a folder is in ".".
std::pair<QByteArray, QByteArray> splitName(const QByteArray& bytes) {
    // "a/b/c" gives "a/b" and "c", "/x" gives "/" and "x", and "x" gives "." and "x".
    const qsizetype slash = bytes.lastIndexOf('/');
    if (slash < 0)
        return {QByteArrayLiteral("."), bytes};
    return {slash == 0 ? QByteArrayLiteral("/") : bytes.left(slash), bytes.mid(slash + 1)};
}

}  // namespace

RawNames::~RawNames() {
    for (const int descriptor : descriptors_)
        platform::closeDescriptor(descriptor);
}

Result<int> RawNames::open(const QByteArray& bytes) {
    QString reason;
    const int descriptor = platform::openByName(bytes, reason);
    if (descriptor < 0)
        return Message().value(reason);
    // The descriptor stays open until the destructor, since the path made from it is only
    // meaningful while it is open.
    descriptors_.push_back(descriptor);
    return descriptor;
}

Result<QString> RawNames::forReading(const QByteArray& bytes) {
    const QString shownName = QFile::decodeName(bytes);
    const Result<int> descriptor = open(bytes);
    if (!descriptor)
        return unreadableFileMessage(shownName, descriptor.error());
    const QString path = platform::descriptorPath(*descriptor);
    paths_.emplace_back(path, shownName);
    return path;
}

Result<QString> RawNames::forWriting(const QByteArray& bytes) {
    const QString shownName = QFile::decodeName(bytes);
    const auto [folderName, name] = splitName(bytes);
    const Result<int> folder = open(folderName);
    if (!folder)
        return unwritableFileMessage(shownName, folder.error());
    const QByteArray standIn = ".tessellor-" +
                               QByteArray::number(QCoreApplication::applicationPid()) + "-" +
                               QByteArray::number(standIns_.size() + 1) + ".tmp";
    const QString path = platform::descriptorPath(*folder) + u'/' + QString::fromLatin1(standIn);
    standIns_.push_back({*folder, name, standIn, path, shownName});
    paths_.emplace_back(path, shownName);
    return path;
}

Status RawNames::finish() {
    for (const StandIn& written : standIns_) {
        if (!QFile::exists(written.path))
            continue;
        const QString reason =
            platform::renameInFolder(written.folder, written.standIn, written.name);
        if (!reason.isEmpty()) {
            QFile::remove(written.path);
            return unwritableFileMessage(written.shownName, reason);
        }
    }
    return {};
}

QString RawNames::shown(QString text) const {
    // The longest first, so that a folder's path does not cut into one of its files.
    std::vector<std::pair<QString, QString>> paths = paths_;
    std::sort(paths.begin(), paths.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [path, shownName] : paths)
        text.replace(path, shownName);
    return text;
}

}  // namespace tessellor::cli

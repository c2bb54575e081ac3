#include "cli/image_report.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <optional>

#include "base/file_read.h"
#include "base/terminal_text.h"
#include "cli/cli.h"
#include "image/image_decoder.h"
#include "image/image_layout.h"
#include "project/project_store.h"
#include "text/file_messages.h"

namespace tessellor::cli {
namespace {

// Neither file of an image is longer than the table region's room; reading stops just beyond
// it, so that a huge file is reported as too long without being loaded whole.
constexpr qint64 kReadLimit = image::kTableRegionCapacity + 1;

// The start of an image file and the whole file's size.
struct ImageFile {
    QByteArray start;
    qint64 size = 0;
};

std::optional<ImageFile> readImageFile(const QString& path, QTextStream& err) {
    QByteArray bytes;
    if (const FileReadFailure failure = readFileStart(path, kReadLimit, bytes); failure.failed()) {
        err << unreadableFileMessage(path, fileReadReason(failure, kReadLimit)).render()
            << Qt::endl;
        return std::nullopt;
    }
    // A file read to the limit is longer; the message names its real size.
    const qint64 size = bytes.size() < kReadLimit ? bytes.size() : QFileInfo(path).size();
    return ImageFile{bytes, std::max<qint64>(size, bytes.size())};
}

QString scalarText(const QJsonValue& value) {
    if (value.isNull())
        return QStringLiteral("-");
    if (value.isBool())
        return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    if (value.isDouble())
        return QString::number(static_cast<qint64>(value.toDouble()));
    if (value.isArray()) {
        QStringList items;
        for (const QJsonValue item : value.toArray())
            items.append(scalarText(item));
        return u'[' + items.join(u' ') + u']';
    }
    return terminalSafe(value.toString());
}

bool isListOfObjects(const QJsonValue& value) {
    return value.isArray() && !value.toArray().isEmpty() && value.toArray().first().isObject();
}

void writeText(QTextStream& out, const QJsonObject& object, int indent);

// One line of "key=value" pairs, then the lists of objects the item holds.
void writeItem(QTextStream& out, const QJsonObject& item, int indent) {
    QStringList pairs;
    QJsonObject lists;
    for (auto field = item.begin(); field != item.end(); ++field) {
        if (isListOfObjects(field.value()))
            lists[field.key()] = field.value();
        else
            pairs.append(field.key() + u'=' + scalarText(field.value()));
    }
    out << QString(indent, u' ') << "- " << pairs.join(u' ') << '\n';
    writeText(out, lists, indent + 2);
}

// One "key: value" line per value; an object or a list of objects opens an indented block.
void writeText(QTextStream& out, const QJsonObject& object, int indent) {
    const QString margin(indent, u' ');
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        if (value.isObject()) {
            out << margin << it.key() << ":\n";
            writeText(out, value.toObject(), indent + 2);
        } else if (isListOfObjects(value)) {
            out << margin << it.key() << ":\n";
            for (const QJsonValue item : value.toArray())
                writeItem(out, item.toObject(), indent + 2);
        } else {
            out << margin << it.key() << ": " << scalarText(value) << '\n';
        }
    }
}

}  // namespace

int inspect(const QStringList& operands, QTextStream& out, QTextStream& err) {
    QStringList paths = operands;
    const bool json = paths.removeAll(QStringLiteral("--json")) > 0;
    if (paths.size() == 1) {
        const ProjectFiles files = projectFilesIn(paths[0]);
        paths = {files.bank1, files.bank2};
    }
    const std::optional<ImageFile> block = readImageFile(paths[0], err);
    const std::optional<ImageFile> region = block ? readImageFile(paths[1], err) : std::nullopt;
    if (!region)
        return kFailure;

    const image::Inspection inspection =
        image::inspectImage(block->start, region->start, block->size, region->size);
    QJsonArray problems;
    for (const Message& problem : inspection.problems)
        problems.append(problem.render());
    if (json) {
        QJsonObject document = inspection.image;
        document[QLatin1String("problems")] = problems;
        out << QJsonDocument(document).toJson(QJsonDocument::Indented);
    } else {
        writeText(out, inspection.image, 0);
        for (const QJsonValue problem : problems)
            out << terminalSafe(problem.toString()) << '\n';
    }
    out.flush();
    return inspection.problems.empty() ? kSuccess : kFailure;
}

}  // namespace tessellor::cli

#include "descriptions/description_file.h"

#include <QDir>
#include <QFileInfo>

#include "app/safe_write.h"
#include "descriptions/description_texts.h"
#include "text/text_indices.h"

namespace tessellor {

Message writeGenerated(const QString& path, const Generated& generated) {
    if (!generated.ok())
        return generated.error;
    const QString reason = writeFileAtomically(path, generated.bytes);
    if (reason.isEmpty())
        return {};
    return cannotWriteMessage(path, reason);
}

std::optional<RowFile> loadIfPresent(const QString& path,
                                     std::initializer_list<const char*> sectionPaths,
                                     Message& error) {
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return RowFile::load(path, sectionPaths, error);
}

Message fileSectionMessage(const QString& path, const char* section) {
    return Message(texts::kErrorInFile)
        .value(QDir::toNativeSeparators(path))
        .text(texts::kInSection)
        .value(QString::fromLatin1(section));
}

Message rowValueMessage(const QString& path, const char* section, qsizetype row,
                        const char* attribute, const QString& value, int reason) {
    return fileSectionMessage(path, section)
        .text(texts::kAtRow)
        .value(row)
        .text(texts::kTheValue)
        .value(value)
        .text(texts::kValueOf)
        .value(QString::fromLatin1(attribute))
        .text(reason);
}

bool rowCountFits(const QString& path, const char* section, qsizetype rows, int limit,
                  Message& error) {
    if (rows <= limit)
        return true;
    error =
        fileSectionMessage(path, section).text(texts::kMoreThan).value(limit).text(texts::kRows);
    return false;
}

}  // namespace tessellor

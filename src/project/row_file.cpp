#include "project/row_file.h"

#include <QDir>

#include "app/xml_file.h"
#include "base/file_read.h"
#include "text/text_indices.h"

namespace tessellor {

QString RowCursor::value(const char* attribute) const {
    return RowFile::value(section_->node(index_), attribute);
}

Message RowCursor::place(const PlaceWording& wording) const {
    return section_->place(wording).text(wording.row).value(number());
}

Message RowCursor::valueError(const char* attribute, int reason) const {
    return place()
        .text(texts::kTheValue)
        .value(value(attribute))
        .text(texts::kValueOf)
        .value(QString::fromLatin1(attribute))
        .text(reason);
}

Message RowSection::place(const PlaceWording& wording) const {
    return Message(wording.file)
        .value(QDir::toNativeSeparators(path_))
        .text(wording.section)
        .value(QString::fromLatin1(name_));
}

Status RowSection::countFits(int limit) const {
    if (size() <= limit)
        return {};
    return place().text(texts::kMoreThan).value(limit).text(texts::kRows);
}

namespace {

// Follows a path of element names, each step taking the first child of that name.
pugi::xml_node findSection(pugi::xml_node root, const char* sectionPath) {
    pugi::xml_node node = root;
    for (const QByteArray& name : QByteArray(sectionPath).split('/'))
        node = node.child(name.constData());
    return node;
}

}  // namespace

Result<RowFile> RowFile::load(const QString& path, const project::FileLayout& layout) {
    RowFile file;
    if (const Message reason = xml::load(path, *file.document_); !reason.isEmpty())
        return unreadableFileMessage(path, reason);
    const pugi::xml_node root = xml::root(*file.document_);
    for (const project::SectionLayout& layoutSection : layout.sections) {
        const pugi::xml_node section = findSection(root, layoutSection.path);
        if (!section) {
            return unreadableFileMessage(
                path, Message(texts::kSectionMissing).value(QString::fromUtf8(layoutSection.path)));
        }
        std::vector<pugi::xml_node> rows;
        for (pugi::xml_node row : section.children()) {
            if (row.type() == pugi::node_element)
                rows.push_back(row);
        }
        file.sections_.emplace_back(path, layoutSection.name(), std::move(rows));
    }
    return file;
}

Result<std::optional<RowFile>> RowFile::loadIfPresent(const QString& path,
                                                      const project::FileLayout& layout) {
    if (!isPresent(path))
        return std::optional<RowFile>();
    Result<RowFile> file = load(path, layout);
    if (!file)
        return file.error();
    return std::optional<RowFile>(std::move(*file));
}

Status RowFile::readIfPresent(const QString& path, const project::FileLayout& layout,
                              const std::function<Status(const RowFile&)>& read) {
    const Result<std::optional<RowFile>> file = loadIfPresent(path, layout);
    if (!file)
        return file.error();
    return *file ? read(**file) : Status();
}

QString RowFile::value(pugi::xml_node row, const char* attribute) {
    return xml::attribute(row, attribute);
}

}  // namespace tessellor

/*
 * Loads a project file with pugixml, finds each section of a layout, and collects that section's
 * element rows. Readers then walk those rows with cursors that read attributes as text or integers
 * and build messages naming the file, the section and the 1-based row. RowFile owns the document
 * through a shared pointer, and each RowSection stores node handles into it, so rows stay usable
 * only while some RowFile copy holding the document lives. While a RowFileStandIn is alive, its
 * bytes are read for its one path instead of the disk.
 */
#include "project/row_file.h"

#include <QDir>
#include <array>
#include <optional>

#include "app/xml_file.h"
#include "base/file_read.h"
#include "base/integer_text.h"
#include "text/text_indices.h"

namespace tessellor {

// index_ must be below the section size; the end cursor has no node to read.
QString RowCursor::value(const char* attribute) const {
    return RowFile::value(section_->node(index_), attribute);
}

namespace {

// The attribute's bytes as UTF-16 on the stack, for the integer text rule: a number is plain
// ASCII, so any other byte, or a text longer than any number, reads as not a number.
template <typename Read>
auto readNumber(pugi::xml_node row, const char* attribute, Read read) -> decltype(read({})) {
    // pugixml gives "" for a missing attribute, so the loop ends at once and read sees an empty
    // text.
    const char* text = row.attribute(attribute).value();
    std::array<char16_t, 48> units;
    std::size_t length = 0;
    for (; text[length] != '\0'; ++length) {
        const auto byte = static_cast<unsigned char>(text[length]);
        // The bound is checked before writing. A 48-byte text fits, and a 49th byte returns
        // nothing. Any byte of a multi-byte UTF-8 character is 0x80 or above and also rejects.
        if (length == units.size() || byte >= 0x80)
            return std::nullopt;
        units[length] = byte;
    }
    // The return type follows read's, so readInt32 yields an optional int32 and readInt64 an
    // optional int64.
    return read(QStringView(units.data(), static_cast<qsizetype>(length)));
}

}  // namespace

std::optional<std::int32_t> RowCursor::number(const char* attribute) const {
    return readNumber(section_->node(index_), attribute, readInt32);
}

std::optional<std::int64_t> RowCursor::wideNumber(const char* attribute) const {
    return readNumber(section_->node(index_), attribute, readInt64);
}

Message RowCursor::place(const PlaceWording& wording) const {
    // Rows are shown from 1: the cursor at index 0 is named row 1.
    return section_->place(wording).text(wording.row).value(number());
}

Message RowCursor::valueError(const char* attribute, int reason) const {
    // Pieces follow the order of the texts block: place, "the value", the raw text, "of", the
    // attribute name, then reason.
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
    // Exactly limit rows pass: with limit 256, a section of 256 passes and one of 257 fails.
    if (size() <= limit)
        return {};
    return place().text(texts::kMoreThan).value(limit).text(texts::kRows);
}

namespace {

// Follows a path of element names, each step taking the first child of that name.
pugi::xml_node findSection(pugi::xml_node root, const char* sectionPath) {
    pugi::xml_node node = root;
    // Each step takes only the first child of that name. A missing step gives a null node, whose
    // children are null too, so the loop needs no early exit and the caller tests only the result.
    for (const QByteArray& name : QByteArray(sectionPath).split('/'))
        node = node.child(name.constData());
    return node;
}

}  // namespace

namespace {

// The file a RowFileStandIn stands for, and what it holds.
struct StandIn {
    QString path;
    QByteArray bytes;
};
std::optional<StandIn>& standIn() {
    // One slot for the whole process, created on first use and not locked.
    static std::optional<StandIn> current;
    return current;
}

const QByteArray* standInFor(const QString& path) {
    const std::optional<StandIn>& current = standIn();
    // The comparison is textual after cleanPath, so "a/./b" matches "a/b", but a relative and an
    // absolute spelling of one file do not match.
    return current && QDir::cleanPath(current->path) == QDir::cleanPath(path) ? &current->bytes
                                                                              : nullptr;
}

}  // namespace

RowFileStandIn::RowFileStandIn(QString path, QByteArray bytes) {
    Q_ASSERT(!standIn());
    standIn() = StandIn{std::move(path), std::move(bytes)};
}

RowFileStandIn::~RowFileStandIn() {
    // Clearing the slot sends later reads back to the disk.
    standIn().reset();
}

Result<RowFile> RowFile::load(const QString& path, const project::FileLayout& layout) {
    RowFile file;
    const QByteArray* standing = standInFor(path);
    // The source is chosen per call, so a RowFileStandIn alive at this moment decides it. Either
    // failure is wrapped so that it names path.
    if (const Status loaded = standing ? xml::loadFromBytes(*standing, *file.document_)
                                       : xml::load(path, *file.document_);
        !loaded)
        return unreadableFileMessage(path, loaded.error());
    const pugi::xml_node root = xml::root(*file.document_);
    // Sections are stored in layout order, which is why section(index) takes the layout's enum
    // values.
    for (const project::SectionLayout& layoutSection : layout.sections) {
        const pugi::xml_node section = findSection(root, layoutSection.path);
        if (!section) {
            return unreadableFileMessage(
                path, Message(texts::kSectionMissing).value(QString::fromUtf8(layoutSection.path)));
        }
        std::vector<pugi::xml_node> rows;
        for (pugi::xml_node row : section.children()) {
            // Comments, text and other non-element nodes are skipped; element names are not
            // checked.
            if (row.type() == pugi::node_element)
                rows.push_back(row);
        }
        file.sections_.emplace_back(path, layoutSection.name(), std::move(rows));
    }
    return file;
}

Result<std::optional<RowFile>> RowFile::loadIfPresent(const QString& path,
                                                      const project::FileLayout& layout) {
    // Bytes set for this path count as present even when no file exists on disk.
    if (!standInFor(path) && !isPresent(path))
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
    // A missing file gives a default Status and read is never called.
    return *file ? read(**file) : Status();
}

QString RowFile::value(pugi::xml_node row, const char* attribute) {
    return xml::attribute(row, attribute);
}

}  // namespace tessellor

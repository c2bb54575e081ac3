/*
 * Loads an XML file and, for each section path given, collects the element children of the element
 * that path names, so rows can be reached by section and index. If the file cannot be parsed, its
 * root is not an element, or any section is missing, no file is returned and `error` names the
 * path and the reason.
 */
#include "editors/row_file.h"

#include <QDir>

#include "app/xml_file.h"
#include "text/text_indices.h"

namespace tessellor {

std::optional<RowFile> RowFile::load(const QString& path,
                                     std::initializer_list<const char*> sectionPaths,
                                     Message& error) {
    // The initializer-list form only wraps its paths in a span for the other overload.
    return load(path, std::span<const char* const>(sectionPaths.begin(), sectionPaths.size()),
                error);
}

namespace {

// Follows a path of element names, each step taking the first child of that name.
pugi::xml_node findSection(pugi::xml_node root, const char* sectionPath) {
    // For "a/b", the root's first child a is taken, then that node's first child b. A missing step
    // gives a null node, and pugixml returns null for children of a null node, so load's check
    // catches a miss at any step.
    pugi::xml_node node = root;
    for (const QByteArray& name : QByteArray(sectionPath).split('/'))
        node = node.child(name.constData());
    return node;
}

}  // namespace

std::optional<RowFile> RowFile::load(const QString& path, std::span<const char* const> sectionPaths,
                                     Message& error) {
    RowFile file;
    if (const Message reason = xml::load(path, *file.document_); !reason.isEmpty()) {
        error = unreadableFileMessage(path, reason);
        return std::nullopt;
    }
    const pugi::xml_node root = xml::root(*file.document_);
    if (root.type() != pugi::node_element) {
        error = unreadableFileMessage(path, Message(texts::kRootNotElement));
        return std::nullopt;
    }
    // Sections are stored in the order of sectionPaths, and the first missing one stops the load.
    for (const char* sectionPath : sectionPaths) {
        const pugi::xml_node section = findSection(root, sectionPath);
        if (!section) {
            error = unreadableFileMessage(
                path, Message(texts::kSectionMissing).value(QString::fromUtf8(sectionPath)));
            return std::nullopt;
        }
        std::vector<pugi::xml_node>& rows = file.sections_.emplace_back();
        // Only element children count as rows; comments and text between them are skipped.
        for (pugi::xml_node row : section.children()) {
            if (row.type() == pugi::node_element)
                rows.push_back(row);
        }
    }
    return file;
}

QString RowFile::value(pugi::xml_node row, const char* attribute) {
    return xml::attribute(row, attribute);
}

Message unreadableFileMessage(const QString& path, const Message& reason) {
    // The path is shown with the platform's native separators.
    return Message(texts::kCannotReadFile)
        .value(QDir::toNativeSeparators(path))
        .text(texts::kReasonSeparator)
        .append(reason);
}

}  // namespace tessellor

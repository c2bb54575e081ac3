#pragma once

#include <QString>
#include <initializer_list>
#include <pugixml.hpp>
#include <utility>

#include "text/result.h"

// Reading and writing the program's XML files over pugixml.
namespace tessellor::xml {

// Files larger than this are refused unread: no file the program writes comes near it.
inline constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// Loads a file keeping element text that is only blanks. Only a regular file of at most
// kMaxFileSize bytes holding well-formed XML is taken (see checkWellFormed). A failure holds
// why the file could not be read, for the caller to name the file: for broken XML the line and
// column ("line 3, column 7 : ...").
Status load(const QString& path, pugi::xml_document& document);
Status loadFromBytes(const QByteArray& bytes, pugi::xml_document& document);

// The document's root: its first element. An XML declaration, comments, processing
// instructions and a document type before it are passed over, as scripts write them.
inline pugi::xml_node root(const pugi::xml_document& document) {
    return document.document_element();
}

// The text of `parent`'s child element `name` (exact case), kept exactly as stored, or
// `fallback` when the element is missing or holds child elements. An empty element gives "".
QString childText(pugi::xml_node parent, const char* name, const QString& fallback = {});

// The value of attribute `name` of `element`, or `fallback` when it is missing.
QString attribute(pugi::xml_node element, const char* name, const QString& fallback = {});

// Serialises a document raw: UTF-8, no indentation, and no declaration, not even one it was
// read with.
QByteArray toBytes(const pugi::xml_document& document);

// Writes a document with writeFileAtomically, whose failure holds the system's reason.
Status save(const pugi::xml_document& document, const QString& path);

using Attributes = std::initializer_list<std::pair<const char*, QString>>;

// A project file: one root element holding named sections of `row` elements, followed at
// document level by the comment "SW_VERSION = " and the program's version.
class ProjectFileWriter {
  public:
    explicit ProjectFileWriter(const char* rootName);

    pugi::xml_node root() const { return root_; }
    pugi::xml_node addSection(const char* name);
    pugi::xml_node addSection(pugi::xml_node parent, const char* name);
    // Adds a child element with text content, as the flat files (general parameters) use; an
    // empty text gives an element without text.
    static pugi::xml_node addTextElement(pugi::xml_node parent, const char* name,
                                         const QString& text);
    // Adds a `row` element whose attributes stand in the order given.
    static pugi::xml_node addRow(pugi::xml_node section, Attributes attributes);
    static void setAttribute(pugi::xml_node element, const char* name, const QString& value);

    QByteArray bytes() const { return toBytes(document_); }
    Status save(const QString& path) const { return xml::save(document_, path); }

  private:
    pugi::xml_document document_;
    pugi::xml_node root_;
};

}  // namespace tessellor::xml

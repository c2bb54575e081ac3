#include "app/xml_file.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <sstream>

#include "app/safe_write.h"
#include "app/xml_check.h"
#include "app/xml_text.h"
#include "base/file_read.h"
#include "base/identity.h"
#include "base/text_position.h"
#include "text/file_messages.h"
#include "text/text_indices.h"

namespace tessellor::xml {
namespace {

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration |
                                   pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi |
                                   pugi::parse_ws_pcdata_single;

// A character that no XML file can carry is left out rather than written as a reference that
// no reader takes.
std::string utf8(const QString& text) {
    return storableText(text).toStdString();
}

}  // namespace

Status loadFromBytes(const QByteArray& bytes, pugi::xml_document& document) {
    document.reset();
    // pugixml builds the tree but lets through what is not XML (a repeated attribute, content
    // after the root element, bytes that are not in the file's encoding, an undefined entity);
    // a conforming parser refuses those first.
    if (Status wellFormed = checkWellFormed(bytes); !wellFormed)
        return wellFormed;
    const pugi::xml_parse_result result = document.load_buffer(
        bytes.constData(), static_cast<size_t>(bytes.size()), kParseOptions, pugi::encoding_auto);
    if (!result) {
        document.reset();
        const TextPosition at = positionOfByte(bytes, result.offset);
        const int reason = result.status == pugi::status_out_of_memory ? texts::kXmlNoMemory
                                                                       : texts::kXmlNotWellFormed;
        return errorAt(at.line, at.column, Message(reason));
    }
    return {};
}

Status load(const QString& path, pugi::xml_document& document) {
    document.reset();
    QByteArray bytes;
    if (const FileReadFailure failure = readWholeFile(path, kMaxFileSize, bytes); failure.failed())
        return fileReadReason(failure, kMaxFileSize);
    return loadFromBytes(bytes, document);
}

namespace {

// A value of the document: UTF-8, where a leading U+FEFF is part of the value as written, not a
// byte order mark.
QString valueText(const char* utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8));
}

}  // namespace

QString childText(pugi::xml_node parent, const char* name, const QString& fallback) {
    const pugi::xml_node element = parent.child(name);
    if (!element)
        return fallback;
    QString text;
    for (pugi::xml_node node : element.children()) {
        switch (node.type()) {
            case pugi::node_element:
                return fallback;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                text += valueText(node.value());
                break;
            default:
                break;
        }
    }
    return text;
}

QString attribute(pugi::xml_node element, const char* name, const QString& fallback) {
    const pugi::xml_attribute value = element.attribute(name);
    return value ? valueText(value.value()) : fallback;
}

namespace {

// Comments, processing instructions, CDATA sections and declarations can hold no reference: a
// CR there reads back as LF, so it is written as one.
bool keepsNoCr(pugi::xml_node_type type) {
    return type == pugi::node_comment || type == pugi::node_pi || type == pugi::node_cdata ||
           type == pugi::node_doctype || type == pugi::node_declaration;
}

// Visits every node, however deep, without recursion.
class CrFinder : public pugi::xml_tree_walker {
  public:
    explicit CrFinder(bool replace) : replace_(replace) {}
    bool found() const { return found_; }

    bool for_each(pugi::xml_node& node) override {
        if (!keepsNoCr(node.type()) || !std::strchr(node.value(), '\r'))
            return true;
        found_ = true;
        if (!replace_)
            return false;
        std::string value = node.value();
        std::replace(value.begin(), value.end(), '\r', '\n');
        node.set_value(value.c_str());
        return true;
    }

  private:
    bool replace_;
    bool found_ = false;
};

QByteArray serialized(const pugi::xml_document& document) {
    std::ostringstream out;
    // The bytes are UTF-8 whatever encoding a declaration read with the document names, so no
    // declaration is written.
    for (const pugi::xml_node node : document.children()) {
        if (node.type() != pugi::node_declaration)
            node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    }
    // A reader turns a CR in element text into LF; written as a reference it reads back as CR.
    // (Attributes have theirs written as references already, names hold none, and the nodes that
    // can hold no reference hold none now.)
    QByteArray bytes = QByteArray::fromStdString(out.str());
    bytes.replace('\r', "&#13;");
    return bytes;
}

}  // namespace

QByteArray toBytes(const pugi::xml_document& document) {
    pugi::xml_node nodes = document;
    CrFinder finder(false);
    nodes.traverse(finder);
    if (!finder.found())
        return serialized(document);
    pugi::xml_document copy;
    copy.reset(document);
    CrFinder replacer(true);
    copy.traverse(replacer);
    return serialized(copy);
}

Status save(const pugi::xml_document& document, const QString& path) {
    return writeFileAtomically(path, toBytes(document));
}

ProjectFileWriter::ProjectFileWriter(const char* rootName) {
    root_ = document_.append_child(rootName);
    const QByteArray version = QByteArrayLiteral("SW_VERSION = ") + identity::kSoftwareVersion;
    document_.append_child(pugi::node_comment).set_value(version.constData());
}

pugi::xml_node ProjectFileWriter::addSection(const char* name) {
    return addSection(root_, name);
}

pugi::xml_node ProjectFileWriter::addSection(pugi::xml_node parent, const char* name) {
    return parent.append_child(name);
}

pugi::xml_node ProjectFileWriter::addTextElement(pugi::xml_node parent, const char* name,
                                                 const QString& text) {
    pugi::xml_node element = parent.append_child(name);
    if (!text.isEmpty())
        element.text().set(utf8(text).c_str());
    return element;
}

pugi::xml_node ProjectFileWriter::addRow(pugi::xml_node section, Attributes attributes) {
    pugi::xml_node row = section.append_child("row");
    for (const auto& [name, value] : attributes)
        setAttribute(row, name, value);
    return row;
}

void ProjectFileWriter::setAttribute(pugi::xml_node element, const char* name,
                                     const QString& value) {
    element.append_attribute(name).set_value(utf8(value).c_str());
}

}  // namespace tessellor::xml

// Any bytes as an XML file the program reads: the strict reading (expat's check, then pugixml's
// tree), the values as the readers take them, and saving. What is saved must read back as the
// same document, and saving that again must give the same bytes, in memory and through a file.

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/xml_file.h"
#include "fuzz_support.h"

namespace tessellor {
namespace {

bool sameText(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

// The node itself or the next sibling that is not an XML declaration: saving leaves those out,
// for the bytes are UTF-8 whatever encoding a declaration named.
pugi::xml_node written(pugi::xml_node node) {
    while (node && node.type() == pugi::node_declaration)
        node = node.next_sibling();
    return node;
}

// The value of a node as a reader of the saved bytes gets it: a comment, processing instruction,
// CDATA section or document type can hold no reference, so a CR there is saved as LF.
std::string readBack(pugi::xml_node node) {
    std::string value = node.value();
    if (node.type() != pugi::node_pcdata && node.type() != pugi::node_element)
        std::replace(value.begin(), value.end(), '\r', '\n');
    return value;
}

// Both trees hold the same nodes with the same names, values and attributes, in order.
bool sameTree(pugi::xml_node a, pugi::xml_node b) {
    if (a.type() != b.type() || !sameText(a.name(), b.name()) || readBack(a) != readBack(b))
        return false;
    pugi::xml_attribute x = a.first_attribute();
    pugi::xml_attribute y = b.first_attribute();
    for (; x && y; x = x.next_attribute(), y = y.next_attribute()) {
        if (!sameText(x.name(), y.name()) || !sameText(x.value(), y.value()))
            return false;
    }
    if (x || y)
        return false;
    pugi::xml_node p = written(a.first_child());
    pugi::xml_node q = written(b.first_child());
    for (; p && q; p = written(p.next_sibling()), q = written(q.next_sibling())) {
        if (!sameTree(p, q))
            return false;
    }
    return !p && !q;
}

// Reads every value as the program's readers do: texts of child elements and attributes.
void readValues(pugi::xml_node element) {
    for (pugi::xml_attribute attribute : element.attributes())
        xml::attribute(element, attribute.name());
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element)
            continue;
        xml::childText(element, child.name());
        readValues(child);
    }
}

}  // namespace
}  // namespace tessellor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessellor;
    pugi::xml_document read;
    if (const Status loaded = xml::loadFromBytes(fuzz::inputBytes(data, size), read); !loaded) {
        loaded.error().render();
        return 0;
    }
    readValues(xml::root(read));

    const QByteArray saved = xml::toBytes(read);
    pugi::xml_document again;
    const Status loaded = xml::loadFromBytes(saved, again);
    if (!loaded)
        std::fprintf(stderr, "%s\n", qPrintable(loaded.error().render()));
    fuzz::require(loaded.ok(), "what is saved reads back");
    fuzz::require(sameTree(read, again), "what is saved reads back as the document saved");
    fuzz::require(xml::toBytes(again) == saved, "what is read back saves as the same bytes");

    const QString path = fuzz::scratchFolder().filePath(QStringLiteral("file.xml"));
    fuzz::require(xml::save(read, path).ok(), "a document can be saved as a file");
    pugi::xml_document fromFile;
    fuzz::require(xml::load(path, fromFile).ok() && xml::toBytes(fromFile) == saved,
                  "a saved file reads back as the bytes saved");
    return 0;
}

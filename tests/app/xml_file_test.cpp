#include "app/xml_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tessellor {
namespace {

pugi::xml_document parse(const char* text) {
    pugi::xml_document document;
    EXPECT_EQ(xml::loadFromBytes(QByteArray(text), document), "") << text;
    return document;
}

TEST(XmlRead, ChildTextIsGuardedAndExact) {
    const pugi::xml_document document = parse(
        "<r>\n  <blanks>   </blanks>\n  <empty/>\n  <pair></pair>\n  <nested><x>1</x></nested>\n"
        "  <mixed> a <![CDATA[<b>]]> c </mixed>\n</r>");
    const pugi::xml_node root = xml::root(document);
    EXPECT_EQ(xml::childText(root, "blanks", "d"), "   ");
    EXPECT_EQ(xml::childText(root, "empty", "d"), "");
    EXPECT_EQ(xml::childText(root, "pair", "d"), "");
    EXPECT_EQ(xml::childText(root, "nested", "d"), "d");
    EXPECT_EQ(xml::childText(root, "missing", "d"), "d");
    EXPECT_EQ(xml::childText(root, "Blanks", "d"), "d");  // names match exactly
    EXPECT_EQ(xml::childText(root, "mixed", "d"), " a <b> c ");
    EXPECT_EQ(xml::childText(pugi::xml_node(), "blanks", "d"), "d");
}

TEST(XmlRead, FirstTopLevelNodeIsTheRootWhateverItIs) {
    const pugi::xml_document declared = parse("<?xml version=\"1.0\"?><r><a>1</a></r>");
    EXPECT_EQ(xml::root(declared).type(), pugi::node_declaration);
    EXPECT_EQ(xml::childText(xml::root(declared), "a", "none"), "none");

    const pugi::xml_document commented = parse("<!--c--><r><a>1</a></r>");
    EXPECT_EQ(xml::root(commented).type(), pugi::node_comment);
}

TEST(XmlRead, UnreadableFilesAreReported) {
    QTemporaryDir dir;
    pugi::xml_document document;
    EXPECT_NE(xml::load(dir.filePath("missing.xml"), document), "");
    EXPECT_NE(xml::loadFromBytes("<r><a></r>", document), "");
    EXPECT_FALSE(xml::root(document));
}

TEST(XmlWrite, ProjectFileIsRawUtf8WithTrailingComment) {
    xml::ProjectFileWriter writer("PDO_CANopen");
    const pugi::xml_node section = writer.addSection("Receive_PDO");
    xml::ProjectFileWriter::addRow(section, {{"COB-ID", "0x201"}, {"Mnemonic", "ä & <b> \"q\""}});
    xml::ProjectFileWriter::addRow(section, {{"COB-ID", " 5 "}, {"Mnemonic", ""}});
    writer.addSection("Transmit_PDO");
    xml::ProjectFileWriter::addTextElement(writer.root(), "Name", "");
    EXPECT_EQ(writer.bytes(),
              QByteArray("<PDO_CANopen><Receive_PDO>"
                         "<row COB-ID=\"0x201\" Mnemonic=\"\xC3\xA4 &amp; &lt;b> &quot;q&quot;\"/>"
                         "<row COB-ID=\" 5 \" Mnemonic=\"\"/></Receive_PDO><Transmit_PDO/><Name/>"
                         "</PDO_CANopen><!--SW_VERSION = 1.005-->"));

    QTemporaryDir dir;
    const QString path = dir.filePath("PDO_CANopen.xml");
    ASSERT_EQ(writer.save(path), "");
    pugi::xml_document back;
    ASSERT_EQ(xml::load(path, back), "");
    EXPECT_EQ(xml::attribute(xml::root(back).child("Receive_PDO").first_child(), "Mnemonic"),
              QString::fromUtf8("ä & <b> \"q\""));
    EXPECT_EQ(xml::attribute(xml::root(back).child("Receive_PDO").last_child(), "COB-ID"), " 5 ");
}

}  // namespace
}  // namespace tessellor

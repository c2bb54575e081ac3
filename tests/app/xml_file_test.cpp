#include "app/xml_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tessellor {
namespace {

pugi::xml_document parse(const char* text) {
    pugi::xml_document document;
    EXPECT_TRUE(xml::loadFromBytes(QByteArray(text), document).isEmpty()) << text;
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

    const pugi::xml_document commented = parse("<!--c--><r><a>1</a></r><?pi x?><!--end-->");
    EXPECT_EQ(xml::root(commented).type(), pugi::node_comment);

    const pugi::xml_document typed = parse("<!DOCTYPE r><r><a>1</a></r>");
    EXPECT_EQ(xml::root(typed).type(), pugi::node_doctype);
}

TEST(XmlRead, UnreadableFilesAreReported) {
    QTemporaryDir dir;
    pugi::xml_document document;
    EXPECT_EQ(xml::load(dir.filePath("missing.xml"), document).render(),
              "No such file or directory");
    EXPECT_EQ(xml::loadFromBytes("<r>\n <a></r>", document).render(),
              "line 2, column 8 : Opening and ending tag mismatch.");
    EXPECT_FALSE(xml::root(document));
}

// A byte that is not UTF-8 is placed where it stands, also far into a file without line breaks.
TEST(XmlRead, BytesThatAreNotUtf8AreFoundWhereTheyStand) {
    const QByteArray longLine = "<r a=\"" + QByteArray(5000, 'x') + "\u00e9";
    struct Case {
        QByteArray bytes;
        const char* position;
    };
    const Case cases[] = {
        {"<r>\n<a>x</a>\n<b>M\xFCller</b></r>", "line 3, column 5"},
        {longLine + "\xE9\"/>", "line 1, column 5008"},
        {"<r>\xC3</r>", "line 1, column 4"},
    };
    for (const Case& c : cases) {
        pugi::xml_document document;
        EXPECT_EQ(xml::loadFromBytes(c.bytes, document).render().toStdString(),
                  std::string(c.position) + " : Encountered incorrectly encoded content.");
    }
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
    ASSERT_TRUE(xml::load(path, back).isEmpty());
    EXPECT_EQ(xml::attribute(xml::root(back).child("Receive_PDO").first_child(), "Mnemonic"),
              QString::fromUtf8("ä & <b> \"q\""));
    EXPECT_EQ(xml::attribute(xml::root(back).child("Receive_PDO").last_child(), "COB-ID"), " 5 ");
}

}  // namespace
}  // namespace tessellor

/*
 * Checks the xml helpers over pugixml: loadFromBytes and load parse bytes or a file into a pugi
 * document and return a result whose error renders as a message, root finds the first element,
 * childText and attribute read values with a fallback, and toBytes and ProjectFileWriter produce
 * the bytes written to disk. Reading tests parse literal text through the parse helper and query
 * it; writing tests build a file with the writer, compare its exact bytes, then save it, load it
 * back and check that each value survives the round trip.
 */
#include "app/xml_file.h"
#include "support/own_version.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tessellor {
namespace {

// Records a non-fatal failure naming the offending text when loading fails, and still returns the
// document so that the caller's own checks go on to report what is missing.
pugi::xml_document parse(const char* text) {
    pugi::xml_document document;
    EXPECT_TRUE(xml::loadFromBytes(QByteArray(text), document).ok()) << text;
    return document;
}

TEST(XmlRead, ChildTextIsGuardedAndExact) {
    const pugi::xml_document document = parse(
        "<r>\n  <blanks>   </blanks>\n  <empty/>\n  <pair></pair>\n  <nested><x>1</x></nested>\n"
        "  <mixed> a <![CDATA[<b>]]> c </mixed>\n</r>");
    const pugi::xml_node root = xml::root(document);
    // Text made only of blanks comes back as it stands, not trimmed and not replaced by the
    // fallback.
    EXPECT_EQ(xml::childText(root, "blanks", "d"), "   ");
    // A present element without text yields an empty string; the fallback is kept for elements
    // that are absent or hold no plain text.
    EXPECT_EQ(xml::childText(root, "empty", "d"), "");
    EXPECT_EQ(xml::childText(root, "pair", "d"), "");
    // An element whose content is a child element gives the fallback, not the child's text.
    EXPECT_EQ(xml::childText(root, "nested", "d"), "d");
    EXPECT_EQ(xml::childText(root, "missing", "d"), "d");
    EXPECT_EQ(xml::childText(root, "Blanks", "d"), "d");  // names match exactly
    // Plain text and CDATA are joined in order, with the blanks around them kept.
    EXPECT_EQ(xml::childText(root, "mixed", "d"), " a <b> c ");
    // A null parent node is allowed and gives the fallback.
    EXPECT_EQ(xml::childText(pugi::xml_node(), "blanks", "d"), "d");
}

// Files written by scripts begin with a declaration, and may carry comments, processing
// instructions or a document type before the root.
TEST(XmlRead, TheRootIsTheFirstElement) {
    // The third text opens with the UTF-8 byte order mark, then a declaration, a comment, a
    // processing instruction and a document type ahead of the root, and a comment after it.
    for (const char* text :
         {"<r><a>1</a></r>", "<?xml version='1.0' encoding='utf-8'?>\n<r><a>1</a></r>",
          "\xEF\xBB\xBF<?xml version=\"1.0\"?><!--c--><?pi x?><!DOCTYPE "
          "r><r><a>1</a></r><!--end-->"}) {
        const pugi::xml_document document = parse(text);
        EXPECT_STREQ(xml::root(document).name(), "r") << text;
        EXPECT_EQ(xml::childText(xml::root(document), "a"), "1") << text;
    }
}

TEST(XmlRead, DeclaredEncodingsAreDecoded) {
    const QString text = QStringLiteral("<r><a>M\u00fcller</a></r>");
    // The appended bytes are the QString's code units in host byte order, so after the FF FE mark
    // this is little-endian UTF-16 only on a little-endian host.
    QByteArray utf16("\xFF\xFE");
    // Two bytes per UTF-16 code unit.
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    for (const QByteArray& bytes :
         {utf16,
          QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><a>M\xFCller</a></r>")}) {
        pugi::xml_document document;
        ASSERT_TRUE(xml::loadFromBytes(bytes, document).ok());
        EXPECT_EQ(xml::childText(xml::root(document), "a"), QStringLiteral("M\u00fcller"));
        // Written back as UTF-8, without the declaration that named another encoding.
        EXPECT_EQ(xml::toBytes(document), QByteArray("<r><a>M\xC3\xBCller</a></r>"));
    }
}

TEST(XmlRead, UnreadableFilesAreReported) {
    QTemporaryDir dir;
    pugi::xml_document document;
    // A missing file renders the system's reason alone.
    EXPECT_EQ(xml::load(dir.filePath("missing.xml"), document).error().render(),
              "No such file or directory");
    EXPECT_EQ(xml::loadFromBytes("<r>\n <a></r>", document).error().render(),
              "line 2, column 7 : the end tag does not match the start tag");
    // After a failed parse, root gives a null node.
    EXPECT_FALSE(xml::root(document));
}

TEST(XmlWrite, ProjectFileIsRawUtf8WithTrailingComment) {
    // The writer is named after the root element it creates.
    xml::ProjectFileWriter writer("PDO_CANopen");
    const pugi::xml_node section = writer.addSection("Receive_PDO");
    // In the attribute, & and < are escaped and the double quote becomes &quot;, while > and the
    // non-ASCII ä stay raw, the latter as UTF-8 bytes C3 A4.
    xml::ProjectFileWriter::addRow(section, {{"COB-ID", "0x201"}, {"Mnemonic", "ä & <b> \"q\""}});
    // Blanks around a value and an empty value are written unchanged.
    xml::ProjectFileWriter::addRow(section, {{"COB-ID", " 5 "}, {"Mnemonic", ""}});
    // A section with no rows is written as an empty element.
    writer.addSection("Transmit_PDO");
    // An empty text becomes a self-closing element, not one with a start and an end tag.
    xml::ProjectFileWriter::addTextElement(writer.root(), "Name", "");
    // No declaration and no indentation are written; the version comment follows the root's end
    // tag.
    EXPECT_EQ(writer.bytes(),
              QByteArray("<PDO_CANopen><Receive_PDO>"
                         "<row COB-ID=\"0x201\" Mnemonic=\"\xC3\xA4 &amp; &lt;b> &quot;q&quot;\"/>"
                         "<row COB-ID=\" 5 \" Mnemonic=\"\"/></Receive_PDO><Transmit_PDO/><Name/>"
                         "</PDO_CANopen>" +
                         testing::kVersionComment));

    QTemporaryDir dir;
    const QString path = dir.filePath("PDO_CANopen.xml");
    // Saving and loading again checks that the escaped characters and the blanks decode back to
    // the values given.
    ASSERT_TRUE(writer.save(path).ok());
    pugi::xml_document back;
    ASSERT_TRUE(xml::load(path, back).ok());
    EXPECT_EQ(xml::attribute(xml::root(back).child("Receive_PDO").first_child(), "Mnemonic"),
              QString::fromUtf8("ä & <b> \"q\""));
    // last_child is the second row, whose blanks around 5 survive the read.
    EXPECT_EQ(xml::attribute(xml::root(back).child("Receive_PDO").last_child(), "COB-ID"), " 5 ");
}

// A value that begins with U+FEFF reads back with it: only the file's first bytes can be a byte
// order mark.
TEST(XmlWrite, ALeadingByteOrderMarkCharacterReadsBack) {
    const QString value = QStringLiteral("\uFEFFname\uFEFF");
    // The value carries U+FEFF at both ends, in an attribute and in element text.
    xml::ProjectFileWriter writer("EtherCAT_Slave");
    xml::ProjectFileWriter::addRow(writer.addSection("S"), {{"Name", value}});
    xml::ProjectFileWriter::addTextElement(writer.root(), "Text", value);
    QTemporaryDir dir;
    const QString path = dir.filePath("EtherCAT_Slave.xml");
    ASSERT_TRUE(writer.save(path).ok());
    pugi::xml_document back;
    ASSERT_TRUE(xml::load(path, back).ok());
    // Only the file's leading bytes are read as a mark, so the character at the start of the value
    // is kept.
    EXPECT_EQ(xml::attribute(xml::root(back).child("S").first_child(), "Name"), value);
    EXPECT_EQ(xml::childText(xml::root(back), "Text"), value);
}

}  // namespace
}  // namespace tessellor

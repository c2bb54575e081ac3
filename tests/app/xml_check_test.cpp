/*
 * Tests checkWellFormed, which takes raw bytes and either accepts them or returns an error placed
 * by line and column, in characters, with a reason from the text table. It handles a byte order
 * mark, a declared encoding and UTF-16 input. It refuses any entity declaration and stops at the
 * first element nested deeper than kMaxDepth. nested builds a single chain of a elements to a
 * given depth.
 */
#include "app/xml_check.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/qt_printers.h"
#include "text/text_indices.h"

namespace tessellor::xml {
namespace {

// Opening tags come first, then closing ones: depth 2 gives <a><a></a></a>.
QByteArray nested(int depth) {
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

TEST(XmlCheck, AcceptsWellFormedDocuments) {
    // Each character of the small document is followed by a zero byte, so every character takes
    // two bytes after the two leading bytes.
    QByteArray utf16("\xFF\xFE");
    for (const char c : QByteArray("<r a=\"1\"/>"))
        utf16.append(c).append('\0');
    const QByteArray documents[] = {
        "<r/>",
        "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>\n<!--c--><?pi x?><r/><!--end-->\n",
        "<!DOCTYPE r SYSTEM \"r.dtd\"><r>&amp;&lt;&#x41;</r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>M\xFCller</r>",
        "<?xml version=\"1.0\" encoding=\"us-ascii\"?><r>&#252;</r>",
        utf16,
        "<p:r xmlns:p=\"urn:x\" p:a=\"1\" a=\"2\"/>",
        nested(kMaxDepth),
    };
    // An accepted document renders an empty error, so the expected text is empty.
    for (const QByteArray& document : documents)
        EXPECT_EQ(checkWellFormed(document).error().render(), "") << document.left(60).constData();
}

// Each refusal names where the document stops being XML, in characters, and why.
TEST(XmlCheck, RefusesWhereTheDocumentBreaks) {
    // Six characters of <r a=", 5000 x's and a valid two-byte character fill columns 1 to 5007.
    // The case built from it adds a bad byte at column 5008, where a byte count would give 5009,
    // so columns count characters.
    const QByteArray longLine = "<r a=\"" + QByteArray(5000, 'x') + "\xC3\xA9";
    struct Case {
        QByteArray bytes;
        qint64 line;
        qint64 column;
        int reason;
    };
    // Some reasons point where the broken construct began, such as column 1 for an unclosed start
    // tag. Others point at the offending character, such as column 4 for the unclosed &amp.
    const Case cases[] = {
        {"", 1, 1, texts::kXmlEndsEarly},
        {"<!--only a comment-->", 1, 22, texts::kXmlEndsEarly},
        {"<r><a>", 1, 7, texts::kXmlEndsEarly},
        {"<r a='1'", 1, 1, texts::kXmlNotClosed},
        {"<r>&amp", 1, 4, texts::kXmlNotClosed},
        {"<r>\n <a></r>", 2, 7, texts::kXmlTagMismatch},
        {"<r>\n<row COB-ID=\"1\" COB-ID=\"2\"/></r>", 2, 17, texts::kXmlAttributeRepeated},
        {"<r/>\ntrailing", 2, 1, texts::kXmlAfterRoot},
        {"<r/><r/>", 1, 5, texts::kXmlAfterRoot},
        {"<r>\n<a>x</a>\n<b>M\xFCller</b></r>", 3, 5, texts::kXmlNotUtf8},
        {longLine + "\xE9\"/>", 1, 5008, texts::kXmlNotUtf8},
        {"<r>\xC3</r>", 1, 4, texts::kXmlNotUtf8},
        {"<r>\xE2\x82", 1, 4, texts::kXmlNotUtf8},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\xE9/>", 1, 49,
         texts::kXmlCharacterMisplaced},
        {"<r a=\"a<b\"/>", 1, 8, texts::kXmlCharacterMisplaced},
        {"<r a=\"a & b\"/>", 1, 10, texts::kXmlCharacterMisplaced},
        {"<r><![CDATA[x</r>", 1, 18, texts::kXmlCdataNotClosed},
        {"<r>&vendor;</r>", 1, 4, texts::kXmlEntityUndeclared},
        {"<!DOCTYPE r SYSTEM \"r.dtd\"><r>&vendor;</r>", 1, 31, texts::kXmlEntityUndeclared},
        {"<r>&#0;</r>", 1, 4, texts::kXmlCharacterReference},
        {" <?xml version=\"1.0\"?><r/>", 1, 2, texts::kXmlDeclarationMisplaced},
        {"<?xml version=\"1.1\"?><r/>", 1, 1, texts::kXmlVersionUnsupported},
        {"<?xml version=\"1.0\" foo=\"x\"?><r/>", 1, 21, texts::kXmlDeclarationBroken},
        {QByteArray("\xFF\xFE<\0r\0/\0>\0\x3D\xD8", 12), 1, 5, texts::kXmlCharacterCut},
        {"\xEF\xBB\xBF<r/>x", 1, 5, texts::kXmlAfterRoot},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><r/>", 1, 31,
         texts::kXmlEncodingUnknown},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>", 1, 31, texts::kXmlEncodingWrong},
        {"<p:r/>", 1, 1, texts::kXmlPrefixUndeclared},
        {"<r xmlns:xml=\"urn:x\"/>", 1, 1, texts::kXmlNamespaceMisused},
    };
    // Both sides are rendered through errorAt, so line, column and reason must all match.
    for (const Case& c : cases) {
        EXPECT_EQ(checkWellFormed(c.bytes).error().render(),
                  errorAt(c.line, c.column, Message(c.reason)).render())
            << c.bytes.left(60).constData();
    }
}

// No entity is ever declared: none reaches outside the file, none expands. The refusal points
// into the first declaration.
TEST(XmlCheck, RefusesEveryEntityDeclaration) {
    // a0 is ten characters and each later entity repeats the one before ten times, so a9 would
    // expand to ten to the tenth power characters.
    QByteArray laughs = "<!DOCTYPE r [<!ENTITY a0 \"xxxxxxxxxx\">";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY a" + QByteArray::number(i) + " \"" +
                  ("&a" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
    }
    laughs += "]><r>&a9;</r>";
    const QByteArray documents[] = {
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>&e;</r>",
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r a=\"&e;\"/>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"http://127.0.0.1/p\"> %p;]><r/>",
        "<!DOCTYPE r [<!ENTITY e \"in\">]><r>&e;</r>",
        laughs,
    };
    for (const QByteArray& document : documents) {
        const QString refusal = checkWellFormed(document).error().render();
        const QRegularExpressionMatch at =
            QRegularExpression("^line 1, column (\\d+) : (.*)$").match(refusal);
        ASSERT_TRUE(at.hasMatch()) << refusal.toStdString();
        const qsizetype declaration = document.indexOf("<!ENTITY");
        EXPECT_GT(at.captured(1).toInt(), declaration);
        EXPECT_LE(at.captured(1).toInt(), document.indexOf('>', declaration) + 2);
        EXPECT_EQ(at.captured(2), uiTexts()[texts::kXmlEntityDeclared]);
    }
}

// Deeper than any file of the program, refused at the first element too deep, however deep the
// file goes.
TEST(XmlCheck, RefusesDeepNestingAtOnce) {
    // The too-deep message carries kMaxDepth as its value.
    const Message tooDeep = Message(texts::kXmlTooDeep).value(kMaxDepth);
    // Each <a> takes three characters, so tag k starts at column 3(k-1)+1; the first tag too deep,
    // number kMaxDepth+1, starts at 3*kMaxDepth+1.
    EXPECT_EQ(checkWellFormed(nested(kMaxDepth + 1)).error().render(),
              errorAt(1, 3 * kMaxDepth + 1, tooDeep).render());
    EXPECT_EQ(checkWellFormed("<r>\n" + nested(1'000'000)).error().render(),
              errorAt(2, 3 * (kMaxDepth - 1) + 1, tooDeep).render());
}

}  // namespace
}  // namespace tessellor::xml

/*
 * Checks how initial-value texts become device bytes for each variable type and how Float32 texts
 * are read. Each parameterized case pairs a type name, a Length for the types without a fixed
 * size, a text and the expected bytes. The case runs the text through variableType and
 * encodeInitialValue. A second test pins the code and fixed size of every type name, and two tests
 * cover readFloat32: locale handling and single rounding.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <bit>

#include "image/float_text.h"
#include "image/variable_encoding.h"

namespace tessellor::image {
namespace {

// One row of the encoding table; `bytes` is decoded with QByteArray::fromHex before it is
// compared.
struct EncodingCase {
    const char* type;
    int length;  // the Length attribute, used by String and Array
    const char* text;
    const char* bytes;  // hexadecimal
};

// Lets gtest name a failing parameter by its type and text instead of dumping the struct's raw
// bytes.
void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << c.type << " \"" << c.text << '"';
}

class InitialValue : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(InitialValue, IsEncodedByType) {
    const EncodingCase& c = GetParam();
    const VariableType type = variableType(QString::fromLatin1(c.type));
    // A fixed-size type ignores the case's length; String and Array report fixedSize 0 and take
    // `c.length`, which is cut to one byte.
    const auto size = static_cast<std::uint8_t>(type.fixedSize ? type.fixedSize : c.length);
    EXPECT_EQ(encodeInitialValue(type.code, size, QString::fromUtf8(c.text)),
              QByteArray::fromHex(c.bytes))
        << c.type << " " << c.text;
}

// Worked examples: "70000" is 0x11170, and the low 16 bits give 0x1170, stored as 70 11. "0x1FF"
// keeps its low byte FF. The Bool cases "3" and "2" give 01 and 00, and the unparsable "true"
// gives 00. For Array, the pair "zz" gives 00 and output stops at the length. For String, the
// UTF-8 text for U+0141 U+00F3 keeps the low byte of each code unit, 41 F3.
INSTANTIATE_TEST_SUITE_P(
    Types, InitialValue,
    ::testing::Values(
        EncodingCase{"Array", 4, "0A1B", "0A1B0000"}, EncodingCase{"Array", 3, "ab1", "AB0000"},
        EncodingCase{"Array", 3, "zz01FF99", "0001FF"}, EncodingCase{"String", 4, "AB", "41420000"},
        EncodingCase{"String", 2, "ABCD", "4142"},
        EncodingCase{"String", 2, "\xC5\x81\xC3\xB3", "41F3"},
        EncodingCase{"Int16", 0, "-1", "FFFF"}, EncodingCase{"UInt16", 0, "70000", "7011"},
        EncodingCase{"Int8", 0, "$7F", "7F"}, EncodingCase{"UInt8", 0, "0x1FF", "FF"},
        EncodingCase{"Int32", 0, "-2", "FEFFFFFF"},
        EncodingCase{"UInt32", 0, "4294967295", "FFFFFFFF"},
        EncodingCase{"UInt32", 0, "12 ", "00000000"},  // not a number
        EncodingCase{"Bool", 0, "3", "01"}, EncodingCase{"Bool", 0, "2", "00"},
        EncodingCase{"Bool", 0, "true", "00"}, EncodingCase{"Float32", 0, "1", "0000803F"},
        EncodingCase{"Float32", 0, "-0.5", "000000BF"},
        EncodingCase{"Float32", 0, "0.1", "CDCCCC3D"},
        EncodingCase{"Float32", 0, "abc", "00000000"},
        EncodingCase{"Float32", 0, "inf", "00000000"},  // not decimal numbers
        EncodingCase{"Float32", 0, "-inf", "00000000"},
        EncodingCase{"Float32", 0, "nan", "00000000"}));

// The three arrays run in parallel by index. A lookup is case-sensitive ("bool" gets code 0), and
// an empty name gets code 0 and size 0.
TEST(VariableType, CodesAndSizes) {
    const char* names[] = {"Bool",   "Int8",    "Int16",  "Int32", "UInt8", "UInt16",
                           "UInt32", "Float32", "String", "Array", "bool",  ""};
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0};
    const int sizes[] = {1, 1, 2, 4, 1, 2, 4, 4, 0, 0, 0, 0};
    for (size_t i = 0; i < std::size(names); ++i) {
        const VariableType type = variableType(QString::fromLatin1(names[i]));
        EXPECT_EQ(type.code, codes[i]) << names[i];
        EXPECT_EQ(type.fixedSize, sizes[i]) << names[i];
    }
}

// Decimal texts read with the locale's separator, or else as plain C-locale numbers; group
// separators are never accepted.
TEST(Float32Text, LocaleThenCLocale) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(readFloat32(u"1,5", german), 1.5f);
    EXPECT_EQ(readFloat32(u"1.5", german), 1.5f);
    EXPECT_EQ(readFloat32(u" -2,25 ", german), -2.25f);
    EXPECT_EQ(readFloat32(u"1,5e3", german), 1500.0f);
    // The German group separator "." is rejected even though the comma is then the decimal
    // separator.
    EXPECT_EQ(readFloat32(u"1.000,5", german), std::nullopt);
    EXPECT_EQ(readFloat32(u"1,000.5", english), std::nullopt);
    // Under the English locale, "1,5" fails both the locale read and the C-locale fallback.
    EXPECT_EQ(readFloat32(u"1,5", english), std::nullopt);
    EXPECT_EQ(readFloat32(u"", english), std::nullopt);
    // The Arabic locale's own read fails here, so the value comes from the C-locale fallback.
    EXPECT_EQ(readFloat32(u"1.5", QLocale(QLocale::Arabic, QLocale::Egypt)), 1.5f);
}

// 1 + 2^-24 + 1e-29 lies just above the midpoint between 1 and the next float: rounded through
// a double it would land on the midpoint and round down to 1.
TEST(Float32Text, RoundsOnceFromTheDecimalText) {
    const std::optional<float> value =
        readFloat32(u"1.00000005960464477539062500001", QLocale::c());
    ASSERT_TRUE(value);
    // 0x3F800001 is the float just above 1.0f, that is 1 + 2^-23, so the text was rounded up
    // directly.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*value), 0x3F800001u);
}

}  // namespace
}  // namespace tessellor::image

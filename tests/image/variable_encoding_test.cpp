/*
 * Repeats the initial-value encoding table, but resolves type names through project::typeNamed and
 * the project's type list. It also checks that every listed type, and an unknown code, gives
 * exactly as many bytes as the size passed in. Every row goes through encodeInitialValue with the
 * type's code and either its fixed size or the case's Length.
 */
#include "image/variable_encoding.h"

#include <gtest/gtest.h>

#include "project/variable_types.h"

namespace tessellor::image {
namespace {

// One row of the table; `bytes` is hexadecimal and decoded with QByteArray::fromHex.
struct EncodingCase {
    const char* type;
    int length;  // the Length attribute, used by String and Array
    const char* text;
    const char* bytes;  // hexadecimal
};

void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << c.type << " \"" << c.text << '"';
}

class InitialValue : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(InitialValue, IsEncodedByType) {
    const EncodingCase& c = GetParam();
    const project::VariableType* type = project::typeNamed(QString::fromLatin1(c.type));
    // A null from typeNamed stops the case here, before `type` is dereferenced below.
    ASSERT_TRUE(type);
    const auto size = static_cast<std::uint8_t>(type->fixedSize ? type->fixedSize : c.length);
    EXPECT_EQ(encodeInitialValue(type->code, size, QString::fromUtf8(c.text)),
              QByteArray::fromHex(c.bytes))
        << c.type << " " << c.text;
}

// Same rows as the variableType-based suite, so both lookups must agree on code and size.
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

// The record's initial-value address is followed by the bytes its size says for every type, so
// a type the encoding forgot cannot let the device read the next variable's bytes.
TEST(InitialValueSize, EveryTypeGivesTheBytesOfItsSize) {
    constexpr std::uint8_t kLength = 3;
    for (const project::VariableType& type : project::variableTypes()) {
        // Types without a fixed size (String and Array) take the Length of 3.
        const std::uint8_t size = type.fixedSize ? type.fixedSize : kLength;
        EXPECT_EQ(encodeInitialValue(type.code, size, QStringLiteral("1")).size(), size)
            << type.name;
    }
    // A code outside the type list still gives zeros of the requested length rather than an empty
    // value.
    EXPECT_EQ(encodeInitialValue(project::kUnknownType, kLength, QStringLiteral("1")),
              QByteArray(kLength, '\0'));
}

}  // namespace
}  // namespace tessellor::image

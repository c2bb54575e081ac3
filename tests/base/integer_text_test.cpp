/*
 * Checks the integer text rules: readInt32 and readInt64 give a value or nullopt, and readInt32Or
 * gives a fallback only for invalid text. The 32-bit rule runs as a parameterized suite over Case
 * values, each named in failure output by its text.
 */
#include "base/integer_text.h"

#include <gtest/gtest.h>

#include <QString>

namespace tessellor {
namespace {

// A text and its expected value, with nullopt meaning the text is refused.
struct Case {
    const char* text;
    std::optional<std::int32_t> expected;
};

// GoogleTest calls this to print a parameter, so a failing case shows its text in quotes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class Int32Rule : public ::testing::TestWithParam<Case> {};

TEST_P(Int32Rule, ReadsOrRefuses) {
    EXPECT_EQ(readInt32(QString::fromLatin1(GetParam().text)), GetParam().expected)
        << GetParam().text;
}

// Leading spaces are allowed but trailing blanks and tabs are not. Hexadecimal digits are read as
// the 32-bit pattern, so 0x80000000 gives INT32_MIN and $FFFFFFFF gives -1, while a ninth
// significant digit, as in 0x100000000, is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, Int32Rule,
    ::testing::Values(
        Case{"0", 0}, Case{"42", 42}, Case{"+42", 42}, Case{"-42", -42}, Case{"   7", 7},
        Case{"007", 7}, Case{"2147483647", 2147483647}, Case{"-2147483648", INT32_MIN},
        Case{"2147483648", std::nullopt}, Case{"-2147483649", std::nullopt},
        Case{"99999999999999999999", std::nullopt},
        // hexadecimal prefixes, both cases of digits, leading zeros not significant
        Case{"$1F", 31}, Case{"x1f", 31}, Case{"X1F", 31}, Case{"0x1F", 31}, Case{"0XaB", 171},
        Case{"0x0000007FF", 2047}, Case{"$0000000000FF", 255}, Case{"-$10", -16},
        Case{"0x7FFFFFFF", INT32_MAX}, Case{"0x80000000", INT32_MIN}, Case{"$FFFFFFFF", -1},
        Case{"0x100000000", std::nullopt},
        // refused: empty, trailing blank, other blanks, bare prefixes, stray characters
        Case{"", std::nullopt}, Case{" ", std::nullopt}, Case{"12 ", std::nullopt},
        Case{"\t12", std::nullopt}, Case{"- 1", std::nullopt}, Case{"+", std::nullopt},
        Case{"$", std::nullopt}, Case{"0x", std::nullopt}, Case{"1.5", std::nullopt},
        Case{"12a", std::nullopt}, Case{"0x1G", std::nullopt}, Case{"--1", std::nullopt}));

// The same rule over 64 bits: $FFFFFFFFFFFFFFFF gives -1, and 0x10000000000000000, with seventeen
// significant digits, is refused.
TEST(Int64Rule, WideRangeAndHexadecimal) {
    EXPECT_EQ(readInt64(u"4294967295"), 4294967295LL);
    EXPECT_EQ(readInt64(u"2147483648"), 2147483648LL);
    EXPECT_EQ(readInt64(u"9223372036854775807"), INT64_MAX);
    EXPECT_EQ(readInt64(u"-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(readInt64(u"9223372036854775808"), std::nullopt);
    EXPECT_EQ(readInt64(u"0xFFFFFFFF"), 4294967295LL);
    EXPECT_EQ(readInt64(u"$FFFFFFFFFFFFFFFF"), -1);
    EXPECT_EQ(readInt64(u"0x00000000000000001"), 1);
    EXPECT_EQ(readInt64(u"0x10000000000000000"), std::nullopt);
    EXPECT_EQ(readInt64(u" 12 "), std::nullopt);
}

TEST(IntegerRule, FallbackOnlyForInvalidText) {
    EXPECT_EQ(readInt32Or(u"abc", -1), -1);
    // A valid -1 is returned rather than the fallback 5, even though -1 is the value the first
    // call used as a fallback.
    EXPECT_EQ(readInt32Or(u"-1", 5), -1);
}

}  // namespace
}  // namespace tessellor

#include "base/float_text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <bit>

namespace tessellor {
namespace {

// Decimal texts read with the locale's separator, or else as plain C-locale numbers; group
// separators are never accepted.
TEST(Float32Text, LocaleThenCLocale) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(readFloat32(u"1,5", german), 1.5f);
    EXPECT_EQ(readFloat32(u"1.5", german), 1.5f);
    EXPECT_EQ(readFloat32(u" -2,25 ", german), -2.25f);
    EXPECT_EQ(readFloat32(u"1,5e3", german), 1500.0f);
    EXPECT_EQ(readFloat32(u"1.000,5", german), std::nullopt);
    EXPECT_EQ(readFloat32(u"1,000.5", english), std::nullopt);
    EXPECT_EQ(readFloat32(u"1,5", english), std::nullopt);
    EXPECT_EQ(readFloat32(u"", english), std::nullopt);
    EXPECT_EQ(readFloat32(u"1.5", QLocale(QLocale::Arabic, QLocale::Egypt)), 1.5f);
}

// 1 + 2^-24 + 1e-29 lies just above the midpoint between 1 and the next float: rounded through
// a double it would land on the midpoint and round down to 1.
TEST(Float32Text, RoundsOnceFromTheDecimalText) {
    const std::optional<float> value =
        readFloat32(u"1.00000005960464477539062500001", QLocale::c());
    ASSERT_TRUE(value);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*value), 0x3F800001u);
}

}  // namespace
}  // namespace tessellor

/*
 * Checks that splitDottedAddress accepts four dot-separated decimal parts from 0 to 255 and trims
 * blanks and tabs around each part. It refuses wrong part counts, values over 255, letters, empty
 * parts, signs and text without dots.
 */
#include "app/address_splitter.h"

#include <gtest/gtest.h>

namespace tessellor {
namespace {

TEST(DottedAddress, SplitsAndTrimsFourParts) {
    std::array<QString, 4> parts;
    ASSERT_TRUE(splitDottedAddress(" 192 . 168 .\t2 . 205 ", parts));
    EXPECT_EQ(parts, (std::array<QString, 4>{"192", "168", "2", "205"}));
    ASSERT_TRUE(splitDottedAddress("0.0.0.255", parts));
    EXPECT_EQ(parts[3], "255");
}

TEST(DottedAddress, RefusesWhatIsNotFourBytes) {
    const char* cases[] = {
        "",           "192.168.2", "192.168.2.205.1", "192.168.2.256", "192.168.x.1",
        "192.168..1", "-1.0.0.0",  "192168"};
    // Each case gets a fresh parts array, so every refusal is judged on its own.
    for (const char* text : cases) {
        std::array<QString, 4> parts;
        EXPECT_FALSE(splitDottedAddress(QString::fromLatin1(text), parts)) << text;
    }
}

}  // namespace
}  // namespace tessellor

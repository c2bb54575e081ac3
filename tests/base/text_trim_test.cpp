#include "base/text_trim.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace tessellor {
namespace {

TEST(LeftAtWord, CutsAfterTheLastWholeWordThatFits) {
    const struct {
        const char* text;
        int length;
        const char* expected;
    } cases[] = {
        {"Statusword", 10, "Statusword"},                     // fits whole
        {"D1: Statusword, Position", 20, "D1: Statusword…"},  // the comma goes with the cut
        {"D1: Statusword, Position", 16, "D1: Statusword…"},  // the cut falls on a blank
        {"Supercalifragilistic", 8, "Superca…"},              // one long word
        {"Smile: \U0001F600\U0001F600", 10, "Smile…"},
        {"\U0001F600\U0001F600\U0001F600", 4, "\U0001F600…"},  // no half character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leftAtWord(QString::fromUtf8(c.text), c.length), QString::fromUtf8(c.expected))
            << c.text;
    }
}

}  // namespace
}  // namespace tessellor

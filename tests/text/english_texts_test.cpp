#include "text/english_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/text_table.h"

namespace tessellor {
namespace {

// The table is assembled from several files: an index outside the table or claimed twice
// would corrupt memory or silently hide one of the two texts.
TEST(EnglishTexts, EveryIndexIsInTheTableAndClaimedOnce) {
    std::set<int> seen;
    for (const BuiltinText& entry : englishTexts()) {
        EXPECT_GE(entry.index, 0);
        EXPECT_LT(entry.index, TextTable::kSize);
        EXPECT_TRUE(seen.insert(entry.index).second) << "index " << entry.index << " twice";
        ASSERT_NE(entry.utf8, nullptr) << "index " << entry.index;
        EXPECT_STRNE(entry.utf8, "") << "index " << entry.index;
    }
}

struct Expected {
    int index;
    const char* text;
};

// Texts that are joined with values, where a lost or added blank shows, and one text of each
// dialog's block.
constexpr Expected kExpected[] = {
    {0, "Begin"},
    {9, "None Configuration Opened "},
    {11, "Opened Configuration of the Converter : "},
    {202, "List of Avaliable Configurations"},
    {304, "Selected Language : "},
    {305, "Page "},
    {306, " / "},
    {317, " to "},
    {664, "SDO Client TimeOut (1/10 millisecons)"},
    {1033, "Are you sure to delete the Row number %d"},
    {1051, "Error row "},
    {1105, "File already exists. Do you want to overwrite?"},
    {1236, "Device Not Found!"},
    {1566, "Error Primary DNS!! DNS 4 must be between 0 and 255"},
    {2678, "!! [Receive PDO] Address Byte8 must be between 0 and "},
    {2691, "Are you sure to delete the Row number "},
    {2781,
     "Insert the TimeOut in milliseconds of data for each CANopen SDO Client requests, insert 0 "
     "do disable the function"},
    {2865, "Are you sure to delete the Row number "},
    {5329, "Error!! [Master to Slave] Num Variables in total must be minor or equal to 256"},
};

TEST(EnglishTexts, TableHoldsTheExactTexts) {
    const TextTable table;
    for (const Expected& expected : kExpected) {
        EXPECT_EQ(table.text(expected.index).toStdString(), expected.text)
            << "index " << expected.index;
    }
}

TEST(EnglishTexts, IndicesWithoutTextHoldOneBlank) {
    const TextTable table;
    for (const int index : {27, 1018, 1207, 1700, 5399}) {
        EXPECT_EQ(table.text(index).toStdString(), " ") << "index " << index;
    }
}

}  // namespace
}  // namespace tessellor

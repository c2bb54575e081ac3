#include "text/english_texts.h"

namespace tessellor {
namespace {

// clang-format off
constexpr BuiltinText kTexts[] = {
    {1140, "Error in the file "},
    {1141, ", section "},
    {1142, ", row "},
    {1143, ": the value \""},
    {1144, "\" of "},
    {1145, " is not an integer"},
    {1146, " is out of range"},
    {1147, ": more than "},
    {1148, " rows"},
    {1149, "Error! The project folder does not exist: "},
    {1150, " holds a character that an XML file cannot hold"},
};
// clang-format on

}  // namespace

std::span<const BuiltinText> descriptionEnglishTexts() {
    return kTexts;
}

}  // namespace tessellor

#include "text/english_texts.h"

namespace tessellor {
namespace {

// clang-format off
constexpr BuiltinText kTexts[] = {
    {1120, "Error! The device image was not built. File "},
    {1121, ", section "},
    {1122, ", row "},
    {1123, ": the value of "},
    {1124, " is missing or not a number"},
    {1125, ": more rows than the table of the device image holds, at most "},
    {1126, ": more enabled variables than the device image holds, at most "},
    {1127, ": more named groups than the device image holds, at most "},
    {1128, ": more bytes than the field of the device image holds, at most "},
    {1129, ": the names, group names and initial values need more room than the device image has, at most "},
    {1130, " bytes"},
    {1132, "Error! The project folder does not exist: "},
};
// clang-format on

}  // namespace

std::span<const BuiltinText> imageEnglishTexts() {
    return kTexts;
}

}  // namespace tessellor

/*
 * English texts of building the device image and of checking a read parameter block. Build errors
 * are placed by file, section and row. 1125-1129 are followed by a bound, with 1130 after a byte
 * count, and a sum mismatch reads 1153 + stored + 1154 + computed.
 */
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
    {1151, " is out of range: "},
    {1152, "The parameter block is not 2048 bytes long; it holds "},
    {1153, "The block sum does not match: stored "},
    {1154, ", computed "},
    {1155, "The table region is shorter than its fixed part; it holds "},
    {1156, "The table region is longer than the device holds; it holds "},
    {1157, "A field points outside its table or section: "},
    {1158, ", value "},
};
// clang-format on

}  // namespace

// A view of the static array, valid for the whole run.
std::span<const BuiltinText> imageEnglishTexts() {
    return kTexts;
}

}  // namespace tessellor

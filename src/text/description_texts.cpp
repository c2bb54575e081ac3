/*
 * English texts for writing the CANopen EDS and EtherCAT ESI files. The fragments join around
 * values in order; for example, 1140 + file + 1141 + section + 1142 + row + 1143 + value + 1144 +
 * key + 1145 reports a value that is not an integer.
 */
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
    {1150, " holds a character that an XML file cannot hold"},
    {3000, "Error! A description file never replaces a file of the project, nothing was written: "},
    {3001, "EDS file written: "},
    {3002, "ESI file written: "},
    {3750, "EtherCAT ESI File"},
    {3751, "Create the EtherCAT ESI File for Actual Configuration"},
    {3752, "Electronic Data Sheet"},
    {3754, "Save the CANopen EDS File"},
    {3755, "Save the EtherCAT ESI File"},
};
// clang-format on

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const BuiltinText> descriptionEnglishTexts() {
    return kTexts;
}

}  // namespace tessellor

/*
 * English texts of importing objects from a CANopen device's EDS or DCF file: per-line parse
 * notes, reasons a whole file or a single PDO is refused, table-room errors, and the labels of the
 * import dialog. The per-line notes begin with ": " so that a location goes in front of them; for
 * example, 3252 + 1A00 + 3253 gives ": the section [1A00] appears a second time; left out".
 */
#include "text/english_texts.h"

namespace tessellor {
namespace {

// clang-format off
constexpr BuiltinText kTexts[] = {
    {3250, ": not a section name, a key=value pair or a comment; left out"},
    {3251, ": a key=value pair before the first section; left out"},
    {3252, ": the section ["},
    {3253, "] appears a second time; left out"},
    {3254, ": the key "},
    {3255, " appears a second time in its section; left out"},
    {3256, ": the section ["},
    {3257, "] lacks the key "},
    {3258, ": the value of "},
    {3259, " is not understood: "},
    {3260, ": the object "},
    {3261, " is listed but has no section"},
    {3262, ": the section ["},
    {3263, "] belongs to no object; left out"},
    {3264, "the file holds bytes that are not text, so it is no EDS or DCF file"},
    {3265, "the file describes no CANopen object, so it is no EDS or DCF file"},
    {3266, ": the PDO mapping names an object the file does not describe: "},
    {3267, "the COB-ID is not known: it cannot be read or needs the node ID"},
    {3268, "disabled"},
    {3269, "a 29-bit COB-ID, which the converter's tables do not take"},
    {3270, "maps no object"},
    {3271, "more than 8 bytes"},
    {3272, "only objects of 1, 2 or 4 bytes can be requested"},
    {3273, "the access of the object is not known"},
    {3274, "objects below index 0x1000 cannot be requested"},
    {3275, "Error! There is room for "},
    {3276, " more rows in the table "},
    {3277, "; the import brings "},
    {3278, "Error! Row "},
    {3279, " below the rows in use holds data, which the import would overwrite"},
    {3280, "Error! The array positions of the import into the table "},
    {3281, " would run past the last position, "},
    {3282, "Import from EDS…"},
    {3283, "Fill rows from the objects of a CANopen device's EDS or DCF file"},
    {3284, "Import from EDS"},
    {3285, "Device file"},
    {3286, "Browse…"},
    {3287, "Node ID"},
    {3288, "Filter"},
    {3289, "Index"},
    {3290, "SubIndex"},
    {3291, "Name"},
    {3292, "Type"},
    {3293, "Access"},
    {3294, "Read-write objects go to"},
    {3295, "Lines of the file that were not understood:"},
    {3296, "PDO"},
    {3297, "Bytes"},
    {3298, "Mapped objects"},
    {3299, "Not imported because"},
    {3300, "Transmit PDOs of the device, into the Receive PDO table"},
    {3301, "Receive PDOs of the device, into the Transmit PDO table"},
    {3302, "CANopen device files (*.eds *.EDS *.dcf *.DCF);;All files (*)"},
    {3303, "Choose the EDS or DCF file of the CANopen device"},
};
// clang-format on

}  // namespace

// 3275 + free rows + 3276 + table + 3277 + count reports too few rows. 3300 and 3301 cross over,
// since the device's transmit PDOs go into the Receive PDO table. 3302 is a file filter in Qt's
// "description (patterns);;description (patterns)" form.
std::span<const BuiltinText> edsEnglishTexts() {
    // A view of the static array, valid for the whole run.
    return kTexts;
}

}  // namespace tessellor

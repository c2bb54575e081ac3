/*
 * English texts of the data map, which shows which rows put and take each position of the internal
 * arrays, in the two directions 3502 and 3503. The texts serve a report's headings and legend
 * (3524-3549), the dialog (3550-3556) and the findings. For example, 3517 + range + 3518 + array +
 * 3519 + row reports positions put twice, and 3557-3559 give the wording for a single position.
 */
#include "text/english_texts.h"

namespace tessellor {
namespace {

// clang-format off
constexpr BuiltinText kTexts[] = {
    {3500, "put"},
    {3501, "take"},
    {3502, "in: received from CANopen, read by the EtherCAT master"},
    {3503, "out: written by the EtherCAT master, sent to CANopen"},
    {3504, " ("},
    {3505, " of "},
    {3506, " positions used)"},
    {3507, "no row uses this array"},
    {3508, ", row "},
    {3509, ", bytes "},
    {3510, ", byte "},
    {3511, ", bit "},
    {3512, "COB-ID "},
    {3513, "node "},
    {3514, "object "},
    {3515, "conflict: more than one row puts these bits"},
    {3516, "unfed: no row puts these bits, the device sends a constant"},
    {3517, "positions "},
    {3518, " of the array "},
    {3519, " are also put by row "},
    {3520, " of "},
    {3521, " in "},
    {3522, "; each overwrites what the other put"},
    {3523, " are taken, but no row puts them; the device sends a constant there"},
    {3524, "Data Map"},
    {3525, "Project"},
    {3526, "Date"},
    {3527, "PDO"},
    {3528, "SDO client"},
    {3529, "SDO server"},
    {3530, "EtherCAT variable"},
    {3531, "Upper half: the row that puts the byte. Lower half: the row that takes it."},
    {3532, "conflict: two rows put the same bits"},
    {3533, "unfed: taken, but no row puts it"},
    {3534, "unused"},
    {3535, "Legend"},
    {3536, "Every use"},
    {3537, "Array"},
    {3538, "Position"},
    {3539, "Bits"},
    {3540, "Access"},
    {3541, "File"},
    {3542, "Section"},
    {3543, "Row"},
    {3544, "Byte"},
    {3545, "What"},
    {3546, "Note"},
    {3547, "conflict"},
    {3548, "unfed"},
    {3549, "No row of the project puts or takes a position of either array."},
    {3550, "Data Map"},
    {3551, "Show which rows put and take each position of the internal arrays"},
    {3552, "Used positions only"},
    {3553, "Open in Editor"},
    {3554, "Position "},
    {3555, "Close"},
    {3556, "The data map cannot be shown: "},
    {3557, "position "},
    {3558, " is also put by row "},
    {3559, " is taken, but no row puts it; the device sends a constant there"},
};
// clang-format on

}  // namespace

// A usage count reads 3504 + 12 + 3505 + 64 + 3506, which gives " (12 of 64 positions used)". 3550
// repeats the text of 3524 under its own index.
std::span<const BuiltinText> mapEnglishTexts() {
    // A view of the static array, valid for the whole run.
    return kTexts;
}

}  // namespace tessellor

/*
 * English texts of the table editors and value dialogs: questions asked before data is lost or
 * skipped, paste and validation messages, and the labels of the dialog that picks an EtherCAT
 * variable's positions. Many are fragments joined around values. For example, 1111 + 12 + 1112 + T
 * + 1113 + Name + 1114 reads "Row 12 of the table T holds data but will not be saved: rows are
 * saved only down to the first row whose Name is empty. Save anyway?"
 */
#include "text/english_texts.h"

namespace tessellor {
namespace {

// clang-format off
constexpr BuiltinText kTexts[] = {
    {1110, "The last row of the table holds data, which Insert Row removes. Insert the row anyway?"},
    {1111, "Row "},
    {1112, " of the table "},
    {1113, " holds data but will not be saved: rows are saved only down to the first row whose "},
    {1114, " is empty. Save anyway?"},
    {1115, "the section "},
    {1116, " holds more rows than the table can show: "},
    {1117, "The file could not be read when the editor opened. Replace it with the tables shown?"},
    {1118, "Move Up"},
    {1119, "Move Down"},
    {1170, "The tables were changed. Close the editor and lose the changes?"},
    {1171, "Lines of the pasted text below the last row of the table, left out: "},
    {1172, "Pasted values that their cells do not take (a check box takes Y or N, a list only its "
           "choices, no cell lies beyond the last column), left out: "},
    {1185, "The file could not be read when the dialog opened. Replace it with the values shown?"},
    {3400, "Undo"},
    {3401, "Redo"},
    {3005, "The values were changed. Close the dialog and lose the changes?"},
    {3006, "The cell keeps its value: what was typed names none of its choices and begins no single one: "},
    {3010, "!! [Slave to Master] Init Value of a Bool must be 0 or 1"},
    {3011, "!! [Slave to Master] Init Value must be a whole number between "},
    {3012, " and "},
    {3013, ", or hexadecimal of at most "},
    {3014, " digits"},
    {3015, "!! [Slave to Master] Init Value must be a decimal number within single precision"},
    {3016, "!! [Slave to Master] Init Value may only hold characters up to U+00FF"},
    {3020, "!! [SDO in Read] Index and SubIndex are already used in row "},
    {3021, "!! [SDO in Write] Index and SubIndex are already used in row "},
    {3022, "!! [SDO in Write] N Byte differs from row "},
    {3023, " of SDO in Read, which has the same Index and SubIndex"},
    {3560, "Positions of an EtherCAT variable…"},
    {3561, "Positions of an EtherCAT variable"},
    {3562, "Choose the variable whose positions the row's data bytes take:"},
    {3563, "No enabled EtherCAT variable of this direction is saved. Define it in EtherCAT Set Access first."},
    {3564, "The variable \""},
    {3565, "\" takes "},
    {3566, " bytes; the row holds "},
    {3567, ". Choose a variable of the row's length."},
    {3569, "Bytes"},
    {3570, "Position"},
    {3571, " bytes, which a row of this table cannot carry."},
    {3572, "Name"},
    {3573, "OK"},
    {3574, "Cancel"},
    {3710, "object 0x"},
    {3711, "decimal digits, read as the object 0x"},
    {3712, "No CANopen bit rate is chosen, so the device will run at 1000K. Save without choosing a bit rate?"},
};
// clang-format on

}  // namespace

// The entries are not in index order (3400 and 3401 precede 3005), and the span keeps the array's
// order. A range message composes as 3011 + low + 3012 + high + 3013 + digits + 3014, and a length
// mismatch as 3564 + name + 3565 + size + 3566 + size + 3567.
std::span<const BuiltinText> editorEnglishTexts() {
    // Returns a view of the static array, valid for the whole run; nothing is copied.
    return kTexts;
}

}  // namespace tessellor

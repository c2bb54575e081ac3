#pragma once

// Indices of the UI texts that the table editors name in their own code.
namespace tessellor::texts {

// Row operations.
inline constexpr int kRowAlreadyUsed = 1100;   // question before a paste overwrites a row
inline constexpr int kCopyValuesWrong = 1101;  // copy buffer does not fit the table
inline constexpr int kCopyRowFirst = 1102;     // the table holds no copied row

// Insert Row would push data out of the last row.
inline constexpr int kInsertLosesLastRow = 1110;
// "Row " + row + " of the table " + tab caption + kRowsLeftOut3 + key caption + kRowsLeftOut4.
inline constexpr int kRowsLeftOut1 = 1111;
inline constexpr int kRowsLeftOut2 = 1112;
inline constexpr int kRowsLeftOut3 = 1113;
inline constexpr int kRowsLeftOut4 = 1114;
// Reason of an unreadable file: "the section " + name + kSectionTooLong2 + capacity.
inline constexpr int kSectionTooLong1 = 1115;
inline constexpr int kSectionTooLong2 = 1116;
// OK over a file that could not be read when the editor opened.
inline constexpr int kReplaceUnreadable = 1117;
inline constexpr int kMoveUp = 1118;
inline constexpr int kMoveDown = 1119;
// Cancel, Escape or the close box on an editor whose tables were changed.
inline constexpr int kDiscardChanges = 1170;
// Cancel, Escape or the close box on the general parameters with changed values.
inline constexpr int kDiscardValues = 3005;
// + the text typed into a drop-down cell that stands for no single choice
inline constexpr int kTypedNoChoice = 3006;
// A paste from the clipboard: each followed by its count.
inline constexpr int kPastedLinesLeftOut = 1171;
inline constexpr int kPastedValuesRefused = 1172;

// Entries of a grid's context menu.
inline constexpr int kUndo = 3400;
inline constexpr int kRedo = 3401;
// Initial values of the Slave To Master variables that their type does not hold.
inline constexpr int kInitValueNotABit = 3010;
// + lowest + kInitValueRange2 + highest + kInitValueRange3 + hexadecimal digits + kInitValueRange4
inline constexpr int kInitValueRange1 = 3011;
inline constexpr int kInitValueRange2 = 3012;
inline constexpr int kInitValueRange3 = 3013;
inline constexpr int kInitValueRange4 = 3014;
inline constexpr int kInitValueNotAFloat = 3015;
inline constexpr int kInitValueWideCharacter = 3016;

// An SDO server object twice: each + the row that holds it first.
inline constexpr int kSdoReadObjectTwice = 3020;
inline constexpr int kSdoWriteObjectTwice = 3021;
// + the SDO in Read row + kSdoByteCountDiffers2
inline constexpr int kSdoByteCountDiffers1 = 3022;
inline constexpr int kSdoByteCountDiffers2 = 3023;

// OK over a general parameter file that could not be read when the dialog opened.
inline constexpr int kReplaceUnreadableValues = 1185;

// Positions taken from an EtherCAT variable.
inline constexpr int kAssignAction = 3560;  // the action on the current row
inline constexpr int kAssignTitle = 3561;   // the picker's caption
inline constexpr int kAssignPrompt = 3562;
inline constexpr int kAssignNoVariables = 3563;
// "The variable " + name + " takes " + bytes + " bytes; the row holds " + length + "."
inline constexpr int kAssignSizeDiffers1 = 3564;
inline constexpr int kAssignSizeDiffers2 = 3565;
inline constexpr int kAssignSizeDiffers3 = 3566;
inline constexpr int kAssignSizeDiffers4 = 3567;
inline constexpr int kAssignBytesColumn = 3569;     // picker column: bytes
inline constexpr int kAssignPositionColumn = 3570;  // picker column: position
// "The variable " + name + " takes " + bytes + kAssignCannotCarry
inline constexpr int kAssignCannotCarry = 3571;
inline constexpr int kAssignNameColumn = 3572;  // picker column: the variable's name
inline constexpr int kAssignOk = 3573;
inline constexpr int kAssignCancel = 3574;
// Beside an object Index while it is edited, each + the object in hexadecimal.
inline constexpr int kObjectInHex = 3710;
inline constexpr int kObjectReadAsDecimal = 3711;
// OK in the general parameters while the empty entry of the bit-rate list is chosen.
inline constexpr int kSaveWithoutBitRate = 3712;

}  // namespace tessellor::texts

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
// A paste from the clipboard: each followed by its count.
inline constexpr int kPastedLinesLeftOut = 1171;
inline constexpr int kPastedValuesRefused = 1172;

// Entries of a grid's context menu.
inline constexpr int kUndo = 3400;
inline constexpr int kRedo = 3401;

// OK over a general parameter file that could not be read when the dialog opened.
inline constexpr int kReplaceUnreadableValues = 1185;

}  // namespace tessellor::texts

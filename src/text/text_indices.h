#pragma once

// Indices of the UI texts that the program's own code names (the dialogs name theirs in their
// Set_Lang). Block 1100-1199 holds the messages shared by several parts of the program.
namespace tessellor::texts {

inline constexpr int kProjectNotValid = 18;
inline constexpr int kNameNotValid = 105;
inline constexpr int kNameExists = 106;
inline constexpr int kNameEmpty = 107;

// Shared messages.
// 1100-1102: the row copy buffer's messages, named in editors/editor_texts.h.
inline constexpr int kRootNotElement = 1103;  // a file that does not begin with its root
inline constexpr int kSectionMissing = 1104;  // + section name
inline constexpr int kFileExistsOverwrite = 1105;
inline constexpr int kCannotWriteFile = 1106;  // + path + kReasonSeparator + reason
inline constexpr int kCannotReadFile = 1107;   // + path + kReasonSeparator + reason
inline constexpr int kReasonSeparator = 1108;
// 1110-1119 table editors, 1120-1139 and 1151-1158 image builder, 1140-1150 description files.
// Command-line tool.
inline constexpr int kCliUsage = 1160;

}  // namespace tessellor::texts

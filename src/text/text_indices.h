#pragma once

// Indices of the UI texts that the program's own code names (the dialogs name theirs in their
// Set_Lang). Block 1100-1199 holds the messages shared by several parts of the program.
namespace tessellor::texts {

// A step that needs a configuration while none is open.
inline constexpr int kOpenOrCreateFirst = 3730;
inline constexpr int kNameNotValid = 105;
inline constexpr int kNameExists = 106;
inline constexpr int kNameEmpty = 107;

// Shared messages.
// 1100-1102: the row copy buffer's messages, named in editors/editor_texts.h.
inline constexpr int kSectionMissing = 1104;  // + section name
inline constexpr int kFileExistsOverwrite = 1105;
inline constexpr int kCannotWriteFile = 1106;  // + path + kReasonSeparator + reason
inline constexpr int kCannotReadFile = 1107;   // + path + kReasonSeparator + reason
inline constexpr int kReasonSeparator = 1108;
// 1110-1119 table editors, 1120-1139 and 1151-1158 image builder, 1140-1150 description files.
// Command-line tool.
inline constexpr int kCliUsage = 1160;
// Desktop program.
inline constexpr int kGuiUsage = 3350;  // --help
// Reading and writing files safely.
inline constexpr int kNotRegularFile = 1161;      // reason: a folder, pipe or device
inline constexpr int kFileTooLarge = 1162;        // reason: + the limit in bytes
inline constexpr int kXmlLine = 1163;             // + line + kXmlColumn + column + separator
inline constexpr int kXmlColumn = 1164;           // + column
inline constexpr int kSymbolicLink = 1165;        // reason: a link is never written through
inline constexpr int kNotAFolder = 1166;          // reason: a file where a folder belongs
inline constexpr int kCloseWithoutSaving = 1167;  // question after the settings failed
inline constexpr int kSettingsKept = 1168;        // + backup path, after kCannotReadFile
// The answers of every question box.
inline constexpr int kAnswerYes = 3402;
inline constexpr int kAnswerNo = 3403;
// 3050-3099: text that cannot be stored, the image folder, outputs and inputs of the tool.
inline constexpr int kCharactersLeftOut = 3050;  // + the characters' codes
inline constexpr int kEntryStaysBehind = 3053;   // reason: + the system's reason
inline constexpr int kNoSwapInOneStep = 3054;    // reason: + the system's reason
inline constexpr int kLinkPointsTo = 3055;       // after kSymbolicLink: + the link's target
inline constexpr int kDanglingLink = 3056;       // reason: + the link's target
// 3640-3649: the image folder, continued.
inline constexpr int kFolderInUse = 3640;  // reason

// Why an XML file is not read, after kXmlLine and kXmlColumn.
inline constexpr int kXmlNotWellFormed = 3450;
inline constexpr int kXmlNoMemory = 3451;
inline constexpr int kXmlEndsEarly = 3452;
inline constexpr int kXmlCharacterMisplaced = 3453;
inline constexpr int kXmlNotUtf8 = 3454;
inline constexpr int kXmlNotClosed = 3455;
inline constexpr int kXmlCharacterCut = 3456;
inline constexpr int kXmlTagMismatch = 3457;
inline constexpr int kXmlAttributeRepeated = 3458;
inline constexpr int kXmlAfterRoot = 3459;
inline constexpr int kXmlEntityUndeclared = 3460;
inline constexpr int kXmlEntityDeclared = 3461;
inline constexpr int kXmlCharacterReference = 3462;
inline constexpr int kXmlDeclarationMisplaced = 3463;
inline constexpr int kXmlDeclarationBroken = 3464;
inline constexpr int kXmlEncodingUnknown = 3465;
inline constexpr int kXmlEncodingWrong = 3466;
inline constexpr int kXmlCdataNotClosed = 3467;
inline constexpr int kXmlPrefixUndeclared = 3468;
inline constexpr int kXmlNamespaceMisused = 3469;
inline constexpr int kXmlTooDeep = 3470;  // + the limit in levels
inline constexpr int kXmlVersionUnsupported = 3471;
inline constexpr int kNotProjectFolder = 3004;  // + folder: it holds no project file
// + the folder of bank1.bin and bank2.bin, shown by the main window
inline constexpr int kImageWritten = 3003;

}  // namespace tessellor::texts

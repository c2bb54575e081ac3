#pragma once

// Indices of the UI texts of the data map: the report of the command-line tool, the page, the
// window and the warnings of the project check (block 3500-3559; the editors' positions taken
// from a variable follow from 3560).
namespace tessellor::texts {

// What a use does, and the two arrays.
inline constexpr int kMapPut = 3500;
inline constexpr int kMapTake = 3501;
inline constexpr int kMapArrayIn = 3502;   // what the array holds
inline constexpr int kMapArrayOut = 3503;  // what the array holds
// " (" + used + " of " + size + " positions used)"
inline constexpr int kMapUsedOpen = 3504;
inline constexpr int kMapUsedOf = 3505;
inline constexpr int kMapUsedClose = 3506;
inline constexpr int kMapUnused = 3507;
// One use: file, section, ", row " + row + " (" + what + ")" + ", bytes " + range or ", byte "
// + byte, then ", bit " + bit for a Bool.
inline constexpr int kMapRow = 3508;
inline constexpr int kMapBytes = 3509;
inline constexpr int kMapByte = 3510;
inline constexpr int kMapBit = 3511;
inline constexpr int kMapCobId = 3512;   // + COB-ID
inline constexpr int kMapNode = 3513;    // + node ID, before the object
inline constexpr int kMapObject = 3514;  // + index:sub-index
inline constexpr int kMapConflictMark = 3515;
inline constexpr int kMapUnfedMark = 3516;

// Warnings of the project check: "positions " + runs + " of the array " + array, then
inline constexpr int kMapPositions = 3517;
inline constexpr int kMapOfArray = 3518;
// ... " are also put by row " + row + " of " + section + " in " + file + kMapOverwrite
inline constexpr int kMapAlsoPutBy = 3519;
inline constexpr int kMapOfSection = 3520;
inline constexpr int kMapInFile = 3521;
inline constexpr int kMapOverwrite = 3522;
// ... kMapUnfedWarning
inline constexpr int kMapUnfedWarning = 3523;
// The same of one position: "position " + position + " of the array " + array, then
inline constexpr int kMapPosition = 3557;
inline constexpr int kMapAlsoPutByOne = 3558;  // + row + " of " + section ...
inline constexpr int kMapUnfedWarningOne = 3559;

// The page and the window.
inline constexpr int kMapTitle = 3524;
inline constexpr int kMapProject = 3525;
inline constexpr int kMapDate = 3526;
inline constexpr int kMapKindPdo = 3527;
inline constexpr int kMapKindClient = 3528;
inline constexpr int kMapKindServer = 3529;
inline constexpr int kMapKindVariable = 3530;
inline constexpr int kMapLegendHalves = 3531;
inline constexpr int kMapLegendConflict = 3532;
inline constexpr int kMapLegendUnfed = 3533;
inline constexpr int kMapLegendUnused = 3534;
inline constexpr int kMapLegend = 3535;
inline constexpr int kMapUses = 3536;
// Column headers of the table of uses.
inline constexpr int kMapColumnArray = 3537;
inline constexpr int kMapColumnPosition = 3538;
inline constexpr int kMapColumnBits = 3539;
inline constexpr int kMapColumnAccess = 3540;
inline constexpr int kMapColumnFile = 3541;
inline constexpr int kMapColumnSection = 3542;
inline constexpr int kMapColumnRow = 3543;
inline constexpr int kMapColumnByte = 3544;
inline constexpr int kMapColumnWhat = 3545;
inline constexpr int kMapColumnNote = 3546;
inline constexpr int kMapConflict = 3547;
inline constexpr int kMapUnfed = 3548;
inline constexpr int kMapNoUse = 3549;

// The window.
inline constexpr int kMapButton = 3550;      // main window button
inline constexpr int kMapButtonHint = 3551;  // its hint
inline constexpr int kMapUsedOnly = 3552;    // filter check box
inline constexpr int kMapOpenEditor = 3553;  // button: open the editor at the use's row
inline constexpr int kMapPositionOf = 3554;  // "Position " + position + " of the array " + name
inline constexpr int kMapClose = 3555;
inline constexpr int kMapCannotRead = 3556;  // before the reader's message

}  // namespace tessellor::texts

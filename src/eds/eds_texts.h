#pragma once

// Indices of the UI texts of the device file reader and the imports into the CANopen tables
// (block 3250-3349).
namespace tessellor::texts {

// After "line " and the line number: what was wrong with it.
inline constexpr int kIniBrokenLine = 3250;
inline constexpr int kIniKeyOutsideSection = 3251;
inline constexpr int kIniSectionAgain1 = 3252;  // + name + kIniSectionAgain2
inline constexpr int kIniSectionAgain2 = 3253;
inline constexpr int kIniKeyAgain1 = 3254;  // + key + kIniKeyAgain2
inline constexpr int kIniKeyAgain2 = 3255;
inline constexpr int kEdsKeyMissing1 = 3256;  // + section + kEdsKeyMissing2 + key
inline constexpr int kEdsKeyMissing2 = 3257;
inline constexpr int kEdsValueUnreadable1 = 3258;  // + key + kEdsValueUnreadable2 + value
inline constexpr int kEdsValueUnreadable2 = 3259;
inline constexpr int kEdsListedWithoutSection1 = 3260;  // + index + kEdsListedWithoutSection2
inline constexpr int kEdsListedWithoutSection2 = 3261;
inline constexpr int kEdsSubWithoutObject1 = 3262;  // + section + kEdsSubWithoutObject2
inline constexpr int kEdsSubWithoutObject2 = 3263;
// Reasons after "Error! Cannot read the file " + path + " : ".
inline constexpr int kEdsNotText = 3264;
inline constexpr int kEdsNoObject = 3265;
// After "line " and the line number: + the entry's value.
inline constexpr int kEdsMappingUnknownObject = 3266;
// Why a PDO of a device file cannot become a row of the converter's PDO tables.
inline constexpr int kPdoNoCobId = 3267;
inline constexpr int kPdoDisabled = 3268;
inline constexpr int kPdoExtendedFrame = 3269;
inline constexpr int kPdoNoMapping = 3270;
inline constexpr int kPdoTooLong = 3271;
// Why an object of a device file cannot become an SDO request.
inline constexpr int kSdoSizeRefused = 3272;
inline constexpr int kSdoAccessUnknown = 3273;
inline constexpr int kSdoIndexRefused = 3274;
// Rows appended after the rows in use. "... room for " + free + " more rows in the table " +
// tab + "; the import brings " + count.
inline constexpr int kAppendNoRoom1 = 3275;
inline constexpr int kAppendNoRoom2 = 3276;
inline constexpr int kAppendNoRoom3 = 3277;
// "Error! Row " + row + " below the rows in use holds data ...".
inline constexpr int kAppendOverData1 = 3278;
inline constexpr int kAppendOverData2 = 3279;
// The positions of imported rows would run past the array: + the tab + text 2 + last position.
inline constexpr int kImportPastArray1 = 3280;
inline constexpr int kImportPastArray2 = 3281;
// The import button of the PDO and SDO client editors and the picker it opens.
inline constexpr int kImportButton = 3282;
inline constexpr int kImportButtonHint = 3283;
inline constexpr int kPickerCaption = 3284;
inline constexpr int kPickerFile = 3285;
inline constexpr int kPickerBrowse = 3286;
inline constexpr int kPickerNodeId = 3287;
inline constexpr int kPickerFilter = 3288;
// Object tree columns.
inline constexpr int kPickerIndex = 3289;
inline constexpr int kPickerSubIndex = 3290;
inline constexpr int kPickerName = 3291;
inline constexpr int kPickerType = 3292;
inline constexpr int kPickerAccess = 3293;
inline constexpr int kPickerReadWriteTo = 3294;
inline constexpr int kPickerProblems = 3295;
// PDO tree columns and groups.
inline constexpr int kPickerPdo = 3296;
inline constexpr int kPickerBytes = 3297;
inline constexpr int kPickerMapped = 3298;
inline constexpr int kPickerNotImported = 3299;
inline constexpr int kPickerDeviceTransmits = 3300;
inline constexpr int kPickerDeviceReceives = 3301;
// The file dialog.
inline constexpr int kPickerFileFilter = 3302;
inline constexpr int kPickerFileTitle = 3303;

// Block 3600-3629: what the reader does not take silently.
// After kEdsValueUnreadable1 + key: + bits + kEdsValueTooWide2 + value.
inline constexpr int kEdsValueTooWide1 = 3600;
inline constexpr int kEdsValueTooWide2 = 3601;
inline constexpr int kEdsSectionUnplaced1 = 3602;  // + section + kEdsSectionUnplaced2
inline constexpr int kEdsSectionUnplaced2 = 3603;
// + index + kEdsSubsMissing2 + promised + kEdsSubsMissing3 + described
inline constexpr int kEdsSubsMissing1 = 3604;
inline constexpr int kEdsSubsMissing2 = 3605;
inline constexpr int kEdsSubsMissing3 = 3606;
// Reason of a refusal: + limit + kEdsTooManySubIndices2.
inline constexpr int kEdsTooManySubIndices1 = 3607;
inline constexpr int kEdsTooManySubIndices2 = 3608;
// The last problem of a long list: + count + kEdsProblemsOmitted2.
inline constexpr int kEdsProblemsOmitted1 = 3609;
inline constexpr int kEdsProblemsOmitted2 = 3610;
// A mapped object: index + kMappedSubIndex + sub-index + kMappedBits1 + bits + kMappedBits2.
inline constexpr int kMappedSubIndex = 3611;
inline constexpr int kMappedBits1 = 3612;
inline constexpr int kMappedBits2 = 3613;
// Why a PDO is not offered, continued.
inline constexpr int kPdoTransmissionType = 3614;
inline constexpr int kPdoUndescribedObject = 3615;
inline constexpr int kPdoNotMappable = 3616;
inline constexpr int kPdoLengthDiffers = 3617;
inline constexpr int kPdoReadOnlyReceived = 3618;

}  // namespace tessellor::texts

#pragma once

// Indices of the UI texts of the project check (block 3150-3249).
namespace tessellor::texts {

// Severity words of the text output.
inline constexpr int kLintError = 3150;
inline constexpr int kLintWarning = 3151;
// "section " + section + ", row " + row + ": " before a row's warning.
inline constexpr int kLintSection = 3152;
inline constexpr int kLintRow = 3153;
inline constexpr int kLintColon = 3154;

// CANopen.
inline constexpr int kSubIndexZeroOf = 3155;  // + index in hexadecimal
inline constexpr int kSubIndexZeroIs = 3156;  // + bytes
inline constexpr int kSubIndexZeroBytes = 3157;
inline constexpr int kCobId = 3158;             // + COB-ID in hexadecimal
inline constexpr int kCobIdReservedFor = 3159;  // + one of the purposes below
inline constexpr int kPurposeNmt = 3160;
inline constexpr int kPurposeSync = 3161;
inline constexpr int kPurposeEmergency = 3162;
inline constexpr int kPurposeTime = 3163;
inline constexpr int kPurposeReserved = 3164;
inline constexpr int kPurposeSdoTransmit = 3165;
inline constexpr int kPurposeSdoReceive = 3166;
inline constexpr int kPurposeErrorControl = 3167;
inline constexpr int kPurposeLss = 3168;
inline constexpr int kCobIdAlsoInRow = 3169;  // after kCobId; + row
inline constexpr int kCobIdCannotTell = 3170;
inline constexpr int kOwnNodeIdRequest = 3171;  // + node ID
inline constexpr int kOwnNodeIdIsOwn = 3172;
inline constexpr int kSubIndexFFOf = 3173;  // + index in hexadecimal
inline constexpr int kSubIndexFFKept = 3174;

// EtherCAT.
inline constexpr int kVariableNamed = 3175;  // + name
inline constexpr int kVariableBits = 3176;   // + bits
inline constexpr int kEntryTooLong = 3177;
inline constexpr int kEsiHolds = 3178;  // + count
inline constexpr int kDistinctNames = 3179;
inline constexpr int kNameMissing = 3180;
inline constexpr int kNameOf = 3181;         // + name
inline constexpr int kNameAlsoInRow = 3182;  // + row
inline constexpr int kNameCannotTell = 3183;
inline constexpr int kGroupNamed = 3184;     // + name
inline constexpr int kGroupEndsAt = 3185;    // + last variable
inline constexpr int kGroupPastLast = 3186;  // + enabled count
inline constexpr int kGroupOfDirection = 3187;

// General parameters.
inline constexpr int kSubnetMaskNotContiguous = 3188;  // after kSubnetMaskIs + address
inline constexpr int kIpAddressIs = 3189;              // each + address
inline constexpr int kGatewayIs = 3190;
inline constexpr int kPrimaryDnsIs = 3191;
inline constexpr int kSecondaryDnsIs = 3192;
inline constexpr int kThisNetwork = 3193;
inline constexpr int kLoopback = 3194;
inline constexpr int kMulticast = 3195;
inline constexpr int kBroadcast = 3196;
inline constexpr int kHostNameIs = 3197;  // + name
inline constexpr int kHostNameCharacters = 3198;
inline constexpr int kSubnetMaskIs = 3199;

// CANopen, continued.
inline constexpr int kCobIdReceivedInRow = 3200;  // after kCobId; + row
inline constexpr int kCobIdOneProducer = 3201;

// Block 3620-3639.
// After kSubIndexZeroOf + index + kSubIndexZeroIs + bytes: for an object of sub-index 0 alone.
inline constexpr int kSubIndexZeroOnly = 3620;
inline constexpr int kSiiImageTakes = 3621;   // + bytes
inline constexpr int kSiiImageBeyond = 3622;  // + EEPROM bytes
inline constexpr int kSiiImageRefused = 3623;
// What the device reads otherwise than the user likely meant (block 3700-3709).
// "the Index " + text + kIndexReadAsObject + hexadecimal + kIndexNeedsPrefix
inline constexpr int kIndexWritten = 3700;
inline constexpr int kIndexReadAsObject = 3701;
inline constexpr int kIndexNeedsPrefix = 3702;
// attribute + kAddressHolds + text + kAddressBeyond + byte count + kAddressLeftOut
inline constexpr int kAddressHolds = 3703;
inline constexpr int kAddressBeyond = 3704;
inline constexpr int kAddressLeftOut = 3705;
// kBitRateUnset + the stored position + kBitRateRunsAt
inline constexpr int kBitRateUnset = 3706;
inline constexpr int kBitRateRunsAt = 3707;

}  // namespace tessellor::texts

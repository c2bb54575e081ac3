#pragma once

// The stable identifiers of the project check's rules, as scripts see them.
namespace tessellor::lint::rules {

// Errors.
inline constexpr char kEditor[] = "editor";           // a check an editor runs on OK
inline constexpr char kBuildImage[] = "build-image";  // the device image is refused
inline constexpr char kEds[] = "eds";                 // the EDS file is refused
inline constexpr char kEsi[] = "esi";                 // the ESI file is refused

// Warnings of the CANopen side.
inline constexpr char kSubIndexZeroSize[] = "sdo-subindex0-size";
inline constexpr char kSubIndexFF[] = "sdo-subindex-ff";
inline constexpr char kCobIdReserved[] = "pdo-cob-id-reserved";
inline constexpr char kCobIdDuplicate[] = "pdo-cob-id-duplicate";
inline constexpr char kCobIdBothWays[] = "pdo-cob-id-both-directions";
inline constexpr char kOwnNodeId[] = "sdo-client-own-node";
inline constexpr char kIndexDecimal[] = "index-written-decimal";
inline constexpr char kAddressBeyondLength[] = "address-beyond-length";

// Warnings of the EtherCAT side.
inline constexpr char kEntryTooLong[] = "esi-entry-too-long";
inline constexpr char kStringTableFull[] = "esi-string-table-full";
inline constexpr char kEepromOverrun[] = "esi-eeprom-overrun";
inline constexpr char kNameMissing[] = "ethercat-name-missing";
inline constexpr char kNameDuplicate[] = "ethercat-name-duplicate";
inline constexpr char kGroupOverrun[] = "ethercat-group-overrun";

// Warnings of the general parameters.
inline constexpr char kSubnetMask[] = "subnet-mask-not-contiguous";
inline constexpr char kAddressReserved[] = "address-reserved";
inline constexpr char kHostName[] = "host-name-characters";
inline constexpr char kBitRateUnset[] = "canopen-bit-rate-unset";

// Warnings of the data map.
inline constexpr char kMapConflict[] = "map-position-conflict";
inline constexpr char kMapUnfed[] = "map-position-unfed";
inline constexpr char kMapMixedSources[] = "map-variable-mixed-sources";

// Warnings of the rows against the devices the project keeps.
inline constexpr char kNetworkDeviceUnreadable[] = "network-device-unreadable";
inline constexpr char kNetworkNodeTwice[] = "network-node-twice";
inline constexpr char kNetworkBitRate[] = "network-bit-rate";
inline constexpr char kNetworkPdoNoSender[] = "network-pdo-no-sender";
inline constexpr char kNetworkPdoLength[] = "network-pdo-length";
inline constexpr char kNetworkCobIdTwoSenders[] = "network-cob-id-two-senders";
inline constexpr char kNetworkSdoObject[] = "network-sdo-object-missing";
inline constexpr char kNetworkSdoSize[] = "network-sdo-size";
inline constexpr char kNetworkSdoAccess[] = "network-sdo-access";

// Every identifier, errors first.
inline constexpr const char* kAll[] = {
    kEditor,
    kBuildImage,
    kEds,
    kEsi,
    kSubIndexZeroSize,
    kSubIndexFF,
    kCobIdReserved,
    kCobIdDuplicate,
    kCobIdBothWays,
    kOwnNodeId,
    kIndexDecimal,
    kAddressBeyondLength,
    kEntryTooLong,
    kStringTableFull,
    kEepromOverrun,
    kNameMissing,
    kNameDuplicate,
    kGroupOverrun,
    kSubnetMask,
    kAddressReserved,
    kHostName,
    kBitRateUnset,
    kMapConflict,
    kMapUnfed,
    kMapMixedSources,
    kNetworkDeviceUnreadable,
    kNetworkNodeTwice,
    kNetworkBitRate,
    kNetworkPdoNoSender,
    kNetworkPdoLength,
    kNetworkCobIdTwoSenders,
    kNetworkSdoObject,
    kNetworkSdoSize,
    kNetworkSdoAccess,
};

}  // namespace tessellor::lint::rules

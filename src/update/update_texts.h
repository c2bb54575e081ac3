#pragma once

// Indices of the device update's own messages (the dialog's texts are 1200-1237).
namespace tessellor::texts {

inline constexpr int kEchoNotPermitted = 1175;   // + the system's reason
inline constexpr int kUpdaterNotStarted = 1176;  // + path + kReasonSeparator + reason
inline constexpr int kFirmwareMissing = 1177;    // + path
inline constexpr int kDeviceNotFound = 1236;     // a warning, + kNoAnswerFrom + address
inline constexpr int kCheckTheAddress = 1237;    // + kReasonSeparator + the address typed

// An address no device can have: kNotADevice + address + kNotADeviceBecause + the reason.
inline constexpr int kNotADevice = 3100;
inline constexpr int kNotADeviceBecause = 3101;
inline constexpr int kUnspecifiedAddress = 3102;
inline constexpr int kBroadcastAddress = 3103;
inline constexpr int kMulticastAddress = 3104;
inline constexpr int kReservedAddress = 3105;
// kEchoNotSent + address + kEchoNotSentBecause + the system's reason.
inline constexpr int kEchoNotSent = 3106;
inline constexpr int kEchoNotSentBecause = 3107;
inline constexpr int kNoAnswerFrom = 3108;
// What the dialog is doing: kChecking + address + kEllipsis; kUpdaterRunning.
inline constexpr int kChecking = 3109;
inline constexpr int kEllipsis = 3110;
inline constexpr int kUpdaterRunning = 3111;
// How the updater ended.
inline constexpr int kUpdaterFinished = 3112;
inline constexpr int kUpdaterExitStatus = 3113;  // + the exit status
inline constexpr int kUpdaterSignal = 3114;      // + number + kReasonSeparator + signal name
inline constexpr int kUpdaterStillRunning = 3115;
// Cancel while the updater runs.
inline constexpr int kEndUpdaterQuestion = 3770;

}  // namespace tessellor::texts

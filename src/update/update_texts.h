#pragma once

// Indices of the device update's own messages (the dialog's texts are 1200-1237).
namespace tessellor::texts {

inline constexpr int kEchoNotPermitted = 1175;   // + the system's reason
inline constexpr int kUpdaterNotStarted = 1176;  // + path + kReasonSeparator + reason
inline constexpr int kFirmwareMissing = 1177;    // + path
inline constexpr int kDeviceNotFound = 1236;     // a warning
inline constexpr int kCheckTheAddress = 1237;

}  // namespace tessellor::texts

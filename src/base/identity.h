#pragma once

// The build's identity, shown in the main window and written into generated files.
namespace tessellor::identity {

inline constexpr char kSoftwareCode[] = "CF52C41";
inline constexpr char kHardwareCode[] = "GW52C41";
inline constexpr char kManualCode[] = "UM52C41";
inline constexpr char kDeviceDescription[] = "EtherCAT Slave / CANopen - Converter";
// The version of project() in the top CMakeLists.txt.
extern const char kSoftwareVersion[];
inline constexpr char kMainWindowTitle[] =
    "Kelvanor - Configurator CF52C41 - EtherCAT Slave / CANopen ";

// The maker's web host, shown as the web address and used for every page the program opens.
inline constexpr char kMakerWebHost[] = "www.kelvanor.example";

}  // namespace tessellor::identity

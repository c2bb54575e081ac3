#pragma once

#include <span>

namespace tessellor::project {

// One section of a project file: an element below the root holding one `row` element per
// table row, each row's values as attributes.
struct SectionLayout {
    const char* path;  // element path below the root, such as "Outer/Inner"
    int capacity;      // rows the editor keeps, and so the most a file it wrote can hold
    std::span<const char* const> attributes;  // of every row, in the order they are written
    // The name of the section's table where it is not the section's name; null otherwise.
    const char* table = nullptr;

    // The last element of the path: how messages name the section.
    const char* name() const;
    // How the editor names the section's table, its tab and its grid: "Receive_PDO".
    const char* tableName() const;
};

// A project file: its fixed name in the project folder, its root element and its sections in
// file order. The general parameters file has elements of its own instead of sections.
struct FileLayout {
    const char* fileName;
    const char* root;
    std::span<const SectionLayout> sections;
};

// Sections of the two EtherCAT files, one per direction.
enum Direction { kSlaveToMaster = 0, kMasterToSlave = 1 };
// Sections of the PDO file.
enum PdoSection { kReceivePdo = 0, kTransmitPdo = 1 };
// Sections of the two SDO files.
enum SdoSection { kSdoRead = 0, kSdoWrite = 1 };

// The attribute names of the rows, each spelled once.
namespace attribute {

inline constexpr char kEnable[] = "Enable";
inline constexpr char kType[] = "Type";
inline constexpr char kLength[] = "Length";
inline constexpr char kName[] = "Name";
inline constexpr char kInitValue[] = "InitValue";
inline constexpr char kPosition[] = "Position";
inline constexpr char kBitStart[] = "BitStart";
inline constexpr char kGroup[] = "Group";
inline constexpr char kMnemonic[] = "Mnemonic";
inline constexpr char kGroupName[] = "Group_Name";
inline constexpr char kNumVariables[] = "Num_Variables";
inline constexpr char kCobId[] = "COB-ID";
inline constexpr char kDimension[] = "Dimension";
inline constexpr char kTimeOut[] = "TimeOut";
inline constexpr char kSendTime[] = "Send_Time";
inline constexpr char kOnChange[] = "On_Change";
inline constexpr char kDeviceId[] = "Device_ID";
inline constexpr char kIndex[] = "Index";
inline constexpr char kSubIndex[] = "SubIndex";
inline constexpr char kNByte[] = "NByte";
inline constexpr char kPollTime[] = "Poll_Time";
inline constexpr char kNodeId[] = "Node_ID";
inline constexpr char kFileName[] = "File_Name";
inline constexpr char kFileContent[] = "File";
// Address_B1 to Address_B8: the image positions of a row's data bytes.
inline constexpr const char* kAddress[] = {"Address_B1", "Address_B2", "Address_B3", "Address_B4",
                                           "Address_B5", "Address_B6", "Address_B7", "Address_B8"};

}  // namespace attribute

namespace detail {

using namespace attribute;

inline constexpr const char* kSlaveToMasterRow[] = {
    kEnable, kType, kLength, kName, kInitValue, kPosition, kBitStart, kGroup, kMnemonic};
inline constexpr const char* kMasterToSlaveRow[] = {kEnable,   kType,     kLength, kName,
                                                    kPosition, kBitStart, kGroup,  kMnemonic};
inline constexpr const char* kGroupRow[] = {kGroupName, kNumVariables, kMnemonic};
inline constexpr const char* kReceivePdoRow[] = {kCobId,      kDimension,  kAddress[0], kAddress[1],
                                                 kAddress[2], kAddress[3], kAddress[4], kAddress[5],
                                                 kAddress[6], kAddress[7], kTimeOut,    kMnemonic};
inline constexpr const char* kTransmitPdoRow[] = {
    kCobId,      kDimension,  kAddress[0], kAddress[1], kAddress[2], kAddress[3], kAddress[4],
    kAddress[5], kAddress[6], kAddress[7], kSendTime,   kOnChange,   kMnemonic};
inline constexpr const char* kClientReadRow[] = {kDeviceId,   kIndex,      kSubIndex,   kNByte,
                                                 kPollTime,   kAddress[0], kAddress[1], kAddress[2],
                                                 kAddress[3], kTimeOut,    kMnemonic};
inline constexpr const char* kClientWriteRow[] = {
    kDeviceId,   kIndex,      kSubIndex,   kNByte,      kPollTime, kOnChange,
    kAddress[0], kAddress[1], kAddress[2], kAddress[3], kMnemonic};
inline constexpr const char* kDeviceRow[] = {kNodeId, kName, kFileName, kFileContent};
inline constexpr const char* kServerRow[] = {kIndex,      kSubIndex,   kNByte,      kAddress[0],
                                             kAddress[1], kAddress[2], kAddress[3], kMnemonic};

// The tables of a direction have one name in both EtherCAT files, whose sections spell it
// differently.
inline constexpr char kSlaveToMasterTable[] = "Slave_To_Master";
inline constexpr char kMasterToSlaveTable[] = "Master_To_Slave";

inline constexpr SectionLayout kVariableSections[] = {
    {"EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master", 256, kSlaveToMasterRow,
     kSlaveToMasterTable},
    {"EtherCAT_Slave_Variables/EtherCAT_Master_To_Slave", 256, kMasterToSlaveRow,
     kMasterToSlaveTable},
};
inline constexpr SectionLayout kGroupSections[] = {
    {"Slave_to_Master", 16, kGroupRow, kSlaveToMasterTable},
    {"Master_to_Slave", 16, kGroupRow, kMasterToSlaveTable},
};
inline constexpr SectionLayout kPdoSections[] = {
    {"Receive_PDO", 30, kReceivePdoRow},
    {"Transmit_PDO", 30, kTransmitPdoRow},
};
inline constexpr SectionLayout kSdoClientSections[] = {
    {"SDO_Read", 256, kClientReadRow},
    {"SDO_Write", 256, kClientWriteRow},
};
inline constexpr SectionLayout kNetworkSections[] = {
    {"Devices", 127, kDeviceRow},
};
inline constexpr SectionLayout kSdoServerSections[] = {
    {"SDO_Read", 500, kServerRow},
    {"SDO_Write", 500, kServerRow},
};

}  // namespace detail

inline constexpr FileLayout kParGenFile{"ParGen.xml", "Par_Gen", {}};
inline constexpr FileLayout kEtherCatSlaveFile{"EtherCAT_Slave.xml", "EtherCAT_Slave",
                                               detail::kVariableSections};
// The group file's root carries a name of its own, kept for the files already written.
inline constexpr FileLayout kEtherCatSlaveGroupFile{
    "EtherCAT_Slave_Group.xml", "PROFINET_Master_to_Modbus_TCP_Master", detail::kGroupSections};
inline constexpr FileLayout kPdoCanOpenFile{"PDO_CANopen.xml", "PDO_CANopen", detail::kPdoSections};
inline constexpr FileLayout kSdoClientCanOpenFile{"SDO_Client_CANopen.xml", "SDO_Client_CANopen",
                                                  detail::kSdoClientSections};
inline constexpr FileLayout kSdoServerCanOpenFile{"SDO_Server_CANopen.xml", "SDO_Server_CANopen",
                                                  detail::kSdoServerSections};
// The remote CANopen devices the project talks to, each with a copy of its device file.
inline constexpr FileLayout kNetworkFile{"CANopen_Network.xml", "CANopen_Network",
                                         detail::kNetworkSections};

}  // namespace tessellor::project

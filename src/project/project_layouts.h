#pragma once

#include <span>

namespace tessellor::project {

// One section of a project file: an element below the root holding one `row` element per
// table row, each row's values as attributes.
struct SectionLayout {
    const char* path;  // element path below the root, such as "Outer/Inner"
    int capacity;      // rows the editor keeps, and so the most a file it wrote can hold
    std::span<const char* const> attributes;  // of every row, in the order they are written

    // The last element of the path: how messages name the section.
    const char* name() const;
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

namespace detail {

inline constexpr const char* kSlaveToMasterVariable[] = {
    "Enable", "Type", "Length", "Name", "InitValue", "Position", "BitStart", "Group", "Mnemonic"};
inline constexpr const char* kMasterToSlaveVariable[] = {
    "Enable", "Type", "Length", "Name", "Position", "BitStart", "Group", "Mnemonic"};
inline constexpr const char* kGroup[] = {"Group_Name", "Num_Variables", "Mnemonic"};
inline constexpr const char* kReceivePdoRow[] = {
    "COB-ID",     "Dimension",  "Address_B1", "Address_B2", "Address_B3", "Address_B4",
    "Address_B5", "Address_B6", "Address_B7", "Address_B8", "TimeOut",    "Mnemonic"};
inline constexpr const char* kTransmitPdoRow[] = {
    "COB-ID",     "Dimension",  "Address_B1", "Address_B2", "Address_B3",
    "Address_B4", "Address_B5", "Address_B6", "Address_B7", "Address_B8",
    "Send_Time",  "On_Change",  "Mnemonic"};
inline constexpr const char* kClientReadRow[] = {
    "Device_ID",  "Index",      "SubIndex",   "NByte",   "Poll_Time", "Address_B1",
    "Address_B2", "Address_B3", "Address_B4", "TimeOut", "Mnemonic"};
inline constexpr const char* kClientWriteRow[] = {
    "Device_ID",  "Index",      "SubIndex",   "NByte",      "Poll_Time", "On_Change",
    "Address_B1", "Address_B2", "Address_B3", "Address_B4", "Mnemonic"};
inline constexpr const char* kServerRow[] = {"Index",      "SubIndex",   "NByte",      "Address_B1",
                                             "Address_B2", "Address_B3", "Address_B4", "Mnemonic"};

inline constexpr SectionLayout kVariableSections[] = {
    {"EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master", 256, kSlaveToMasterVariable},
    {"EtherCAT_Slave_Variables/EtherCAT_Master_To_Slave", 256, kMasterToSlaveVariable},
};
inline constexpr SectionLayout kGroupSections[] = {
    {"Slave_to_Master", 16, kGroup},
    {"Master_to_Slave", 16, kGroup},
};
inline constexpr SectionLayout kPdoSections[] = {
    {"Receive_PDO", 30, kReceivePdoRow},
    {"Transmit_PDO", 30, kTransmitPdoRow},
};
inline constexpr SectionLayout kSdoClientSections[] = {
    {"SDO_Read", 256, kClientReadRow},
    {"SDO_Write", 256, kClientWriteRow},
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

}  // namespace tessellor::project

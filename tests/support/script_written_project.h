#pragma once

#include <QByteArray>
#include <utility>

#include "support/general_parameters_file.h"
#include "support/own_version.h"

namespace tessellor::testing {

// A small project with values in each of its six files, none of them a default, as the
// editors write it; every byte it takes from the internal arrays is put there.
// clang-format off
inline const std::pair<const char*, QByteArray> kSmallProject[] = {
    {"ParGen.xml", edited(kDefaultParGen, {{"EtherCAT_Slave_Name", "scripted"},
                                           {"CANopen_IDDev", "7"},
                                           {"Ethernet_IP4", "77"}})},
    {"EtherCAT_Slave_Group.xml",
     R"(<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master><row Group_Name="Drives" Num_Variables="1" Mnemonic="g"/></Slave_to_Master><Master_to_Slave/></PROFINET_Master_to_Modbus_TCP_Master>)" + kVersionComment},
    {"EtherCAT_Slave.xml",
     R"(<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master><row Enable="Y" Type="Int16" Length="2" Name="speed" InitValue="300" Position="0" BitStart="0" Group="Drives" Mnemonic="m"/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave><row Enable="Y" Type="Array" Length="4" Name="command" Position="0" BitStart="0" Group="" Mnemonic=""/></EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>)" + kVersionComment},
    {"PDO_CANopen.xml",
     R"(<PDO_CANopen><Receive_PDO><row COB-ID="0x181" Dimension="2" Address_B1="0" Address_B2="1" Address_B3="" Address_B4="" Address_B5="" Address_B6="" Address_B7="" Address_B8="" TimeOut="500" Mnemonic="rx"/></Receive_PDO><Transmit_PDO/></PDO_CANopen>)" + kVersionComment},
    {"SDO_Client_CANopen.xml",
     R"(<SDO_Client_CANopen><SDO_Read><row Device_ID="5" Index="0x2000" SubIndex="1" NByte="2" Poll_Time="100" Address_B1="10" Address_B2="11" Address_B3="" Address_B4="" TimeOut="1000" Mnemonic="r"/></SDO_Read><SDO_Write/></SDO_Client_CANopen>)" + kVersionComment},
    {"SDO_Server_CANopen.xml",
     R"(<SDO_Server_CANopen><SDO_Read><row Index="0x2100" SubIndex="2" NByte="1" Address_B1="10" Address_B2="" Address_B3="" Address_B4="" Mnemonic="s"/></SDO_Read><SDO_Write/></SDO_Server_CANopen>)" + kVersionComment},
};
// clang-format on

// A file as a script writes it: Python's ElementTree begins with a declaration, and a
// comment may follow.
inline QByteArray writtenByAScript(const QByteArray& file) {
    return "<?xml version='1.0' encoding='UTF-8'?>\n<!-- written by a script -->\n" + file;
}

}  // namespace tessellor::testing

/*
 * Gives the general parameters file as written with its defaults, followed by the version comment,
 * and a helper that swaps the text of named elements in a copy of it. Tests build variants by
 * passing the defaults through the helper with the names and texts they need.
 */
#pragma once

#include <QByteArray>
#include <utility>
#include <vector>

#include "support/own_version.h"

namespace tessellor::testing {

// ParGen.xml as the general parameters dialog writes it with its defaults.
// clang-format off
inline const QByteArray kDefaultParGen = QByteArray(
    "<Par_Gen>"
    "<Eth_Conn_Device_Name/>"
    "<Eth_Conn_DHCP_Cable>0</Eth_Conn_DHCP_Cable>"
    "<Eth_Conn_DHCP_WiFi>0</Eth_Conn_DHCP_WiFi>"
    "<Eth_Conn_Enable_DNS>0</Eth_Conn_Enable_DNS>"
    "<Eth_Conn_Primary_DNS1>8</Eth_Conn_Primary_DNS1>"
    "<Eth_Conn_Primary_DNS2>8</Eth_Conn_Primary_DNS2>"
    "<Eth_Conn_Primary_DNS3>8</Eth_Conn_Primary_DNS3>"
    "<Eth_Conn_Primary_DNS4>8</Eth_Conn_Primary_DNS4>"
    "<Eth_Conn_Secondary_DNS1>8</Eth_Conn_Secondary_DNS1>"
    "<Eth_Conn_Secondary_DNS2>8</Eth_Conn_Secondary_DNS2>"
    "<Eth_Conn_Secondary_DNS3>4</Eth_Conn_Secondary_DNS3>"
    "<Eth_Conn_Secondary_DNS4>4</Eth_Conn_Secondary_DNS4>"
    "<EtherCAT_Slave_Revision_Number>0</EtherCAT_Slave_Revision_Number>"
    "<EtherCAT_Slave_Name>devicename1</EtherCAT_Slave_Name>"
    "<EtherCAT_Slave_Node_Address>1</EtherCAT_Slave_Node_Address>"
    "<EtherCAT_Slave_Clear_Data>0</EtherCAT_Slave_Clear_Data>"
    "<CANopen_IDDev>1</CANopen_IDDev>"
    "<CANopen_BAUDRATE>5</CANopen_BAUDRATE>"
    "<CANopen_Set_Operational>0</CANopen_Set_Operational>"
    "<CANopen_Network_Start>0</CANopen_Network_Start>"
    "<CANopen_Delay>0</CANopen_Delay>"
    "<CANopen_SDO_TimeOut>10000</CANopen_SDO_TimeOut>"
    "<CANopen_Sync_Enable>0</CANopen_Sync_Enable>"
    "<CANopen_Sync_Time>1000</CANopen_Sync_Time>"
    "<Ethernet_IP1>192</Ethernet_IP1>"
    "<Ethernet_IP2>168</Ethernet_IP2>"
    "<Ethernet_IP3>0</Ethernet_IP3>"
    "<Ethernet_IP4>5</Ethernet_IP4>"
    "<Ethernet_SM1>255</Ethernet_SM1>"
    "<Ethernet_SM2>255</Ethernet_SM2>"
    "<Ethernet_SM3>255</Ethernet_SM3>"
    "<Ethernet_SM4>0</Ethernet_SM4>"
    "<Ethernet_GAT1>192</Ethernet_GAT1>"
    "<Ethernet_GAT2>168</Ethernet_GAT2>"
    "<Ethernet_GAT3>0</Ethernet_GAT3>"
    "<Ethernet_GAT4>1</Ethernet_GAT4>"
    "<Ethernet_EN_GAT>0</Ethernet_EN_GAT>"
    "</Par_Gen>") + kVersionComment;
// clang-format on

// `file` with the text of each named element replaced.
inline QByteArray edited(QByteArray file,
                         const std::vector<std::pair<QByteArray, QByteArray>>& texts) {
    // Pairs are applied in order, each to the first element of that name.
    for (const auto& [name, text] : texts) {
        // The element is always rewritten in full form, even when it was empty before.
        const QByteArray element = '<' + name + '>' + text + "</" + name + '>';
        // The empty form is tried first: for "Eth_Conn_Device_Name" (20 letters) the span "<",
        // name and "/>" is 20 + 3 = 23 bytes.
        if (const qsizetype empty = file.indexOf('<' + name + "/>"); empty >= 0) {
            file.replace(empty, name.size() + 3, element);
            continue;
        }
        // The '>' in the pattern keeps a name from matching a longer name that begins with it.
        const qsizetype begin = file.indexOf('<' + name + '>');
        // For <Ethernet_IP4>5</Ethernet_IP4> the end is the start of the closing tag plus 12 + 3,
        // just past its '>', so the span covers the opening tag, text and closing tag.
        const qsizetype end = file.indexOf("</" + name + '>') + name.size() + 3;
        file.replace(begin, end - begin, element);
    }
    return file;
}

}  // namespace tessellor::testing

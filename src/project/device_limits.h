#pragma once

#include <array>
#include <bitset>

// The converter's own bounds that its tables, its imports and its parameter block share.
namespace tessellor::device {

// The size of each of the converter's two internal byte arrays, which the CANopen tables and the
// EtherCAT variables address by position (0 to kArraySize - 1).
inline constexpr int kArraySize = 1500;

// The objects an SDO client request may address, and those the converter's own SDO server
// holds.
inline constexpr int kMinRequestIndex = 0x1000;
inline constexpr int kMaxRequestIndex = 0xFFFF;
inline constexpr int kMinServerIndex = 0x2000;
inline constexpr int kMaxServerIndex = 0x5FFF;

// Rows the CANopen tables of the device image hold.
inline constexpr int kServerObjectRows = 512;   // each of SDO server read and write
inline constexpr int kClientRequestRows = 256;  // each of SDO client read and write
inline constexpr int kPdoRows = 128;            // each of PDO receive and transmit

// Positions of each internal array that rows put or take: [0] the array received from CANopen
// and read by the EtherCAT master, [1] the one written by the master and sent to CANopen. The
// first table of each CANopen file addresses the first array, its second table the second.
using ArrayPositions = std::bitset<kArraySize>;
using PositionsInUse = std::array<ArrayPositions, 2>;

// The longest poll time of an SDO request and the longest send time of a transmitted PDO.
inline constexpr int kMaxCycleTime = 100000000;
// The longest time-out of an SDO read request and of a received PDO.
inline constexpr int kMaxTimeOut = 65535;

// What an import from a device file gives the rows unless the user says otherwise.
inline constexpr int kImportedPollTime = 1000;
inline constexpr int kImportedSendTime = 1000;

// The longest names of the general parameters; the parameter block holds each in a field one
// byte longer, which ends the text.
inline constexpr int kHostNameLength = 31;
inline constexpr int kSlaveNameLength = 15;

}  // namespace tessellor::device

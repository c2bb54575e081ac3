#pragma once

// The bounds of CANopen that every reader and check of this program keeps to: the node IDs of
// a network, the base-frame identifiers and the sub-indices of an object.
namespace tessellor::canopen {

inline constexpr int kMinNodeId = 1;
inline constexpr int kMaxNodeId = 127;
// The highest identifier of a base frame (11 bits).
inline constexpr int kMaxCobId = 0x7FF;
inline constexpr int kMaxSubIndex = 0xFF;

constexpr bool isNodeId(long long value) {
    return value >= kMinNodeId && value <= kMaxNodeId;
}

}  // namespace tessellor::canopen

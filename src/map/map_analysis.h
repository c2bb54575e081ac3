#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "map/data_map.h"

namespace tessellor::data_map {

// Two uses (indices into DataMap::uses) that put overlapping bits of one position of one array:
// what the one writes, the other overwrites.
struct Conflict {
    std::size_t first;   // the earlier use, in the order of the map
    std::size_t second;  // the later one
};

// The indices of the map's uses by array, position and access (puts first), each group in map
// order: how lists of uses read.
std::vector<std::size_t> placeOrder(const DataMap& map);

// The conflicts of the map, by array and position: each put with the first earlier put of
// every bit they share, so that the conflicts are at most eight times the puts.
std::vector<Conflict> conflicts(const DataMap& map);

// The uses that take bits of a position no use of the same array puts: the device sends what
// the array held from its start there. In the order of the map.
std::vector<std::size_t> unfedTakes(const DataMap& map);

// For each use of the map, whether it is part of a conflict and whether it is unfed.
struct UseMarks {
    std::vector<bool> conflict;
    std::vector<bool> unfed;
};
UseMarks marksOf(const DataMap& map);

// What one position of an array is used for.
struct PositionSummary {
    std::uint8_t putBits = 0;
    std::uint8_t takeBits = 0;
    bool conflict = false;          // put twice
    bool unfed = false;             // taken, never put
    std::vector<std::size_t> uses;  // indices into DataMap::uses, puts first, in map order

    bool used() const { return !uses.empty(); }
};
using ArraySummary = std::array<PositionSummary, kArraySize>;

// The kind of the first use of `place` with `access`, if any: how pictures colour its halves.
std::optional<Kind> kindAt(const DataMap& map, const PositionSummary& place, Access access);

// The positions 0 to kArraySize - 1 of `array`; uses beyond them are not shown here.
ArraySummary summarize(const DataMap& map, Array array);

// The positions of an array that two rows put, and those taken that no row puts.
struct ProblemCount {
    int conflicts = 0;
    int unfed = 0;
    bool any() const { return conflicts > 0 || unfed > 0; }
};
ProblemCount problemCount(const ArraySummary& summary);

}  // namespace tessellor::data_map

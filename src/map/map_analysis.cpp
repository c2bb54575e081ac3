/*
 * Analyses a DataMap for bytes written more than once and for reads that nothing supplies.
 * placeOrder sorts use indices with a counting sort keyed by array, position and access.
 * forEachPlace then walks each run that shares one array position, with its puts ahead of its
 * takes. conflicts and unfedTakes work on those runs, and marksOf turns their results into flags
 * on each use. summarize instead builds one record per position of a single array, and
 * problemCount counts the positions that have a conflict or an unfed take.
 */
#include "map/map_analysis.h"

#include <algorithm>

namespace tessellor::data_map {
namespace {

// Calls `visit` with each run of `order` whose uses share array and position.
template <typename Visit>
void forEachPlace(const DataMap& map, const std::vector<std::size_t>& order, Visit visit) {
    // Uses of one place must be adjacent in `order`; placeOrder ensures this because array and
    // position lead its key.
    for (auto begin = order.begin(); begin != order.end();) {
        const Use& first = map.uses[*begin];
        const auto end = std::find_if(begin, order.end(), [&](std::size_t index) {
            return map.uses[index].array != first.array ||
                   map.uses[index].position != first.position;
        });
        visit(begin, end);
        begin = end;
    }
}

}  // namespace

// Uses fall into buckets, one per array, position and access, filled in map order.
std::vector<std::size_t> placeOrder(const DataMap& map) {
    // Two arrays times kArraySize positions times two accesses.
    constexpr std::size_t kBuckets = 2 * kArraySize * 2;
    std::vector<std::uint32_t> starts(kBuckets + 1, 0);
    const auto bucket = [](const Use& use) {
        // Array Out (1), position 5 and Take (1) give bucket (kArraySize + 5) * 2 + 1, so the puts
        // of a place sort just before its takes.
        return (static_cast<std::size_t>(use.array) * kArraySize +
                static_cast<std::size_t>(use.position)) *
                   2 +
               static_cast<std::size_t>(use.access);
    };
    for (const Use& use : map.uses)
        ++starts[bucket(use) + 1];
    for (std::size_t b = 0; b < kBuckets; ++b)
        starts[b + 1] += starts[b];
    std::vector<std::size_t> order(map.uses.size());
    for (std::size_t index = 0; index < map.uses.size(); ++index)
        order[starts[bucket(map.uses[index])]++] = index;
    return order;
}

// A put conflicts with the first earlier put of each bit it shares: at most eight records a
// put, however many rows pile onto one position.
std::vector<Conflict> conflicts(const DataMap& map) {
    std::vector<Conflict> found;
    const std::vector<std::size_t> order = placeOrder(map);
    forEachPlace(map, order, [&](auto begin, auto end) {
        std::array<std::optional<std::size_t>, 8> firstPutOfBit;
        for (auto later = begin; later != end; ++later) {
            const Use& second = map.uses[*later];
            if (second.access != Access::Put)
                continue;
            // The distinct earlier puts that already own one of this put's bits. A whole-byte put
            // A followed by a Bool put B on bit 2 gives the pair (A, B). A later whole-byte put C
            // gives only (A, C), because A owns all eight bits.
            std::vector<std::size_t> earlier;
            for (int bit = 0; bit < 8; ++bit) {
                if ((second.bits >> bit & 1) == 0)
                    continue;
                std::optional<std::size_t>& first = firstPutOfBit[static_cast<std::size_t>(bit)];
                if (!first)
                    first = *later;
                else if (std::find(earlier.begin(), earlier.end(), *first) == earlier.end())
                    earlier.push_back(*first);
            }
            for (const std::size_t first : earlier)
                found.push_back({first, *later});
        }
    });
    return found;
}

std::vector<std::size_t> unfedTakes(const DataMap& map) {
    std::vector<std::size_t> found;
    const std::vector<std::size_t> order = placeOrder(map);
    forEachPlace(map, order, [&](auto begin, auto end) {
        // A take is unfed if it needs any bit that no put at its place supplies. A Bool put of
        // 0x01 leaves a whole-byte take of 0xFF unfed.
        std::uint8_t put = 0;
        for (auto use = begin; use != end; ++use) {
            if (map.uses[*use].access == Access::Put)
                put |= map.uses[*use].bits;
        }
        for (auto use = begin; use != end; ++use) {
            const Use& taken = map.uses[*use];
            if (taken.access == Access::Take && (taken.bits & ~put) != 0)
                found.push_back(*use);
        }
    });
    // Sorted back into map order, since the places were walked in array and position order.
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<Kind> kindAt(const DataMap& map, const PositionSummary& place, Access access) {
    // summarize lists a place's puts before its takes, and this returns the kind of the first use
    // with the wanted access.
    for (const std::size_t index : place.uses) {
        if (map.uses[index].access == access)
            return kindOf(map.uses[index].table);
    }
    return std::nullopt;
}

UseMarks marksOf(const DataMap& map) {
    UseMarks marks{std::vector<bool>(map.uses.size(), false),
                   std::vector<bool>(map.uses.size(), false)};
    for (const Conflict& pair : conflicts(map))
        marks.conflict[pair.first] = marks.conflict[pair.second] = true;
    for (const std::size_t index : unfedTakes(map))
        marks.unfed[index] = true;
    return marks;
}

ArraySummary summarize(const DataMap& map, Array array) {
    ArraySummary summary;
    // The put pass runs before the take pass, so each position's uses list its puts first.
    for (const Access access : {Access::Put, Access::Take}) {
        for (std::size_t index = 0; index < map.uses.size(); ++index) {
            const Use& use = map.uses[index];
            if (use.array != array || use.access != access)
                continue;
            PositionSummary& place = summary[static_cast<std::size_t>(use.position)];
            if (access == Access::Put) {
                // A put conflicts when it shares a bit with any earlier put at the same position;
                // a second Bool on another bit of the byte does not.
                place.conflict = place.conflict || (place.putBits & use.bits) != 0;
                place.putBits |= use.bits;
            } else {
                place.takeBits |= use.bits;
            }
            place.uses.push_back(index);
        }
    }
    for (PositionSummary& place : summary)
        place.unfed = (place.takeBits & ~place.putBits) != 0;
    return summary;
}

ProblemCount problemCount(const ArraySummary& summary) {
    ProblemCount count;
    // Counts positions, not pairs: three overlapping puts at one position count as one conflict.
    for (const PositionSummary& place : summary) {
        count.conflicts += place.conflict ? 1 : 0;
        count.unfed += place.unfed ? 1 : 0;
    }
    return count;
}

}  // namespace tessellor::data_map

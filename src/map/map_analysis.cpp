#include "map/map_analysis.h"

#include <algorithm>

namespace tessellor::data_map {
namespace {

// Calls `visit` with each run of `order` whose uses share array and position.
template <typename Visit>
void forEachPlace(const DataMap& map, const std::vector<std::size_t>& order, Visit visit) {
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

std::vector<std::size_t> placeOrder(const DataMap& map) {
    std::vector<std::size_t> order(map.uses.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Use& left = map.uses[a];
        const Use& right = map.uses[b];
        return std::tie(left.array, left.position, left.access) <
               std::tie(right.array, right.position, right.access);
    });
    return order;
}

std::vector<Conflict> conflicts(const DataMap& map) {
    std::vector<Conflict> found;
    const std::vector<std::size_t> order = placeOrder(map);
    forEachPlace(map, order, [&](auto begin, auto end) {
        for (auto later = begin; later != end; ++later) {
            const Use& second = map.uses[*later];
            if (second.access != Access::Put)
                continue;
            for (auto earlier = begin; earlier != later; ++earlier) {
                const Use& first = map.uses[*earlier];
                if (first.access == Access::Put && (first.bits & second.bits) != 0)
                    found.push_back({*earlier, *later});
            }
        }
    });
    std::sort(found.begin(), found.end(), [](const Conflict& a, const Conflict& b) {
        return std::tie(a.second, a.first) < std::tie(b.second, b.first);
    });
    return found;
}

std::vector<std::size_t> unfedTakes(const DataMap& map) {
    std::vector<std::size_t> found;
    const std::vector<std::size_t> order = placeOrder(map);
    forEachPlace(map, order, [&](auto begin, auto end) {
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
    std::sort(found.begin(), found.end());
    return found;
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
    for (const std::size_t index : placeOrder(map)) {
        const Use& use = map.uses[index];
        if (use.array != array || use.position < 0 || use.position >= kArraySize)
            continue;
        PositionSummary& place = summary[static_cast<std::size_t>(use.position)];
        if (use.access == Access::Put) {
            place.conflict = place.conflict || (place.putBits & use.bits) != 0;
            place.putBits |= use.bits;
        } else {
            place.takeBits |= use.bits;
        }
        place.uses.push_back(index);
    }
    for (PositionSummary& place : summary)
        place.unfed = (place.takeBits & ~place.putBits) != 0;
    return summary;
}

}  // namespace tessellor::data_map

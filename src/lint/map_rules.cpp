/*
 * Turns the project's data map into warnings about how rows route values through the internal
 * arrays. mapFindings reads the map once and runs three passes, each appending to the same list:
 * overlapping puts, takes no row puts, and single-value takes fed from several rows. Each pass
 * groups uses by row and makes one finding per group through useWarning, which merges the group's
 * positions into one message placed at that row.
 */
#include "lint/map_rules.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "lint/lint_texts.h"
#include "lint/rules.h"
#include "map/map_analysis.h"
#include "map/map_report.h"
#include "map/map_texts.h"

namespace tessellor::lint {
namespace {

using data_map::DataMap;
using data_map::Use;

// A warning about the row of `use`: "section S, row R: positions P of the array A" + `rest`,
// or "position P of the array A" + `restOfOne` where P is one position.
Finding useWarning(const char* rule, const Use& use, std::vector<int> positions,
                   const Message& rest, const Message& restOfOne) {
    // Sorting and dropping duplicates turns positions such as {5, 3, 5} into {3, 5}, which reads
    // as several positions, while {4, 4} collapses to the single-position text.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    const bool one = positions.size() == 1;
    const data_map::TableSource& source = data_map::sourceOf(use.table);
    const QString section = QString::fromLatin1(source.sectionName());
    Message message = Message(texts::kLintSection)
                          .value(section)
                          .text(texts::kLintRow)
                          .value(use.row)
                          .text(texts::kLintColon)
                          .text(one ? texts::kMapPosition : texts::kMapPositions)
                          .value(data_map::positionRuns(positions))
                          .text(texts::kMapOfArray)
                          .value(QString::fromLatin1(data_map::arrayName(use.array)))
                          .append(one ? restOfOne : rest);
    return {Severity::Warning,
            rule,
            QString::fromLatin1(source.fileName()),
            section,
            use.row,
            QString::fromLatin1(data_map::positionAttribute(use)),
            message};
}

// The rows of two uses and their array: what one finding is about.
using RowPair = std::tuple<data_map::Table, int, data_map::Table, int, data_map::Array>;
using RowKey = std::tuple<data_map::Table, int>;

// "row R of S in F": where a row of `table` stands.
Message rowPlace(data_map::Table table, int row) {
    const data_map::TableSource& source = data_map::sourceOf(table);
    return Message()
        .value(row)
        .text(texts::kMapOfSection)
        .value(QString::fromLatin1(source.sectionName()))
        .text(texts::kMapInFile)
        .value(QString::fromLatin1(source.fileName()));
}

// Each conflict gives two use indices; second is taken as the later use and first as the earlier.
// Conflicts between the same two rows on the same array share a key, so they end in one finding.
void conflictFindings(const DataMap& map, Findings& findings) {
    // By the later row, then the earlier one.
    std::map<RowPair, std::vector<std::size_t>> byRows;
    for (const data_map::Conflict& conflict : data_map::conflicts(map)) {
        const Use& later = map.uses[conflict.second];
        const Use& earlier = map.uses[conflict.first];
        auto& uses = byRows[{later.table, later.row, earlier.table, earlier.row, later.array}];
        // Pushing the later index before the earlier makes uses[0] and uses[1] of every group the
        // later and the earlier use, which the reporting loop reads back.
        uses.push_back(conflict.second);
        uses.push_back(conflict.first);
    }
    // std::map orders the groups by later table, later row, earlier table, earlier row and array,
    // so the findings come out in that order.
    for (const auto& [rows, uses] : byRows) {
        std::vector<int> positions;
        for (const std::size_t index : uses)
            positions.push_back(map.uses[index].position);
        // The finding stands at the later row and names the earlier row's place.
        const Use& later = map.uses[uses[0]];
        const Use& earlier = map.uses[uses[1]];
        const Message otherRow = rowPlace(earlier.table, earlier.row).text(texts::kMapOverwrite);
        findings.push_back(useWarning(rules::kMapConflict, later, positions,
                                      Message(texts::kMapAlsoPutBy).append(otherRow),
                                      Message(texts::kMapAlsoPutByOne).append(otherRow)));
    }
}

void unfedFindings(const DataMap& map, Findings& findings) {
    // firstUses records each row's first use in the order unfedTakes gives, so findings follow
    // that order instead of the map's key order.
    std::map<RowKey, std::vector<int>> byRow;
    std::vector<std::size_t> firstUses;
    for (const std::size_t index : data_map::unfedTakes(map)) {
        const Use& use = map.uses[index];
        auto& positions = byRow[{use.table, use.row}];
        if (positions.empty())
            firstUses.push_back(index);
        positions.push_back(use.position);
    }
    for (const std::size_t index : firstUses) {
        const Use& use = map.uses[index];
        findings.push_back(useWarning(rules::kMapUnfed, use, byRow[{use.table, use.row}],
                                      Message(texts::kMapUnfedWarning),
                                      Message(texts::kMapUnfedWarningOne)));
    }
}

// The rows that take one value (a variable, an SDO object: not a PDO, whose bytes carry several)
// from positions whose first puts come from different rows. A second put of a position is a
// conflict of its own.
void mixedSourceFindings(const DataMap& map, Findings& findings) {
    // A row taking from positions that have puts: the lowest use index seen for it, every position
    // it takes and the distinct rows whose puts feed them.
    struct Taker {
        std::size_t firstUse;
        std::vector<int> positions;
        std::vector<RowKey> sources;
    };
    std::vector<Taker> takers;
    std::map<RowKey, std::size_t> takerOf;
    for (const data_map::Array array : data_map::kArrays) {
        const data_map::ArraySummary summary = data_map::summarize(map, array);
        for (const data_map::PositionSummary& place : summary) {
            for (const std::size_t index : place.uses) {
                const Use& taken = map.uses[index];
                // Only takes count, and PDO rows are left out since their bytes carry several
                // values.
                if (taken.access != data_map::Access::Take ||
                    data_map::kindOf(taken.table) == data_map::Kind::Pdo)
                    continue;
                // The first put in this position's use list whose bits overlap the taken bits is
                // the source; a take with no such put is skipped.
                const auto put = std::find_if(place.uses.begin(), place.uses.end(), [&](auto at) {
                    const Use& use = map.uses[at];
                    return use.access == data_map::Access::Put && (use.bits & taken.bits) != 0;
                });
                if (put == place.uses.end())
                    continue;
                // emplace keeps the existing index when the row is already known, so a row's
                // positions from all arrays gather in one Taker.
                const auto [found, added] =
                    takerOf.emplace(RowKey{taken.table, taken.row}, takers.size());
                if (added)
                    takers.push_back({index, {}, {}});
                Taker& taker = takers[found->second];
                taker.firstUse = std::min(taker.firstUse, index);
                taker.positions.push_back(taken.position);
                const RowKey source{map.uses[*put].table, map.uses[*put].row};
                // Sources stay unique in the order met, so a row fed twice by the same row keeps
                // one source.
                if (std::find(taker.sources.begin(), taker.sources.end(), source) ==
                    taker.sources.end())
                    taker.sources.push_back(source);
            }
        }
    }
    // Sorting by firstUse orders the findings by each row's earliest use in the map.
    std::sort(takers.begin(), takers.end(),
              [](const Taker& one, const Taker& other) { return one.firstUse < other.firstUse; });
    for (const Taker& taker : takers) {
        // A row fed by one source row gives no finding; two or more distinct rows do.
        if (taker.sources.size() < 2)
            continue;
        const Use& use = map.uses[taker.firstUse];
        Message rest = Message(texts::kMapMixedTaken)
                           .value(use.label())
                           .text(texts::kMapMixedTakes)
                           .value(static_cast<qint64>(taker.sources.size()))
                           .text(texts::kMapMixedRows);
        // Three sources read as place, next, place, next, place.
        for (std::size_t k = 0; k < taker.sources.size(); ++k) {
            if (k > 0)
                rest.text(texts::kMapMixedNext);
            rest.append(rowPlace(std::get<0>(taker.sources[k]), std::get<1>(taker.sources[k])));
        }
        rest.text(texts::kMapMixedEnd);
        // The same text serves for one position and for several, since it already names the row
        // and its sources.
        findings.push_back(useWarning(rules::kMapMixedSources, use, taker.positions, rest, rest));
    }
}

}  // namespace

Findings mapFindings(const ProjectFiles& files) {
    Findings findings;
    const Result<DataMap> map = data_map::readDataMap(files);
    if (!map)
        return findings;
    conflictFindings(*map, findings);
    unfedFindings(*map, findings);
    mixedSourceFindings(*map, findings);
    return findings;
}

}  // namespace tessellor::lint

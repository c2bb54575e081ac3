/*
 * Works out where each byte of one array goes when the variables are laid out again. It indexes
 * the new variables by loaded row. It then walks every byte of every old variable and gathers, per
 * old position, the names that held it and where each part went. A byte is moved only when all its
 * parts went whole to one new position; otherwise it is lost. Bytes that stay where they were are
 * left out.
 */
#include "editors/variable_moves.h"

#include <QStringList>
#include <optional>

namespace tessellor {
namespace {

// Where one byte (or one Bool's bit) of a variable went.
struct Destination {
    int position;
    int bit;
    bool operator==(const Destination&) const = default;
};

// Byte k goes to byte k of the variable with the same loaded row. Nothing is returned for a
// variable made in the editor (row 0), one that is gone, one that is now too short, or one that
// became or stopped being a Bool.
std::optional<Destination> destinationOf(const PlacedVariable& variable, size_t byte,
                                         const std::map<int, const PlacedVariable*>& after) {
    const auto found = after.find(variable.loadedRow);
    if (variable.loadedRow == 0 || found == after.end())
        return std::nullopt;
    const PlacedVariable& moved = *found->second;
    if (byte >= moved.positions.size() || (variable.bit < 0) != (moved.bit < 0))
        return std::nullopt;
    return Destination{moved.positions[byte], moved.bit};
}

}  // namespace

ByteMoves byteMoves(const std::vector<PlacedVariable>& before,
                    const std::vector<PlacedVariable>& after) {
    std::map<int, const PlacedVariable*> afterByRow;
    for (const PlacedVariable& variable : after)
        afterByRow.emplace(variable.loadedRow, &variable);

    struct ByteFate {
        QStringList names;
        std::optional<Destination> to;
        bool whole = true;  // every part of the byte went to `to`
    };
    std::map<int, ByteFate> fates;
    for (const PlacedVariable& variable : before) {
        for (size_t byte = 0; byte < variable.positions.size(); ++byte) {
            ByteFate& fate = fates[variable.positions[byte]];
            const bool first = fate.names.isEmpty();
            if (!fate.names.contains(variable.name))
                fate.names.append(variable.name);
            const std::optional<Destination> to = destinationOf(variable, byte, afterByRow);
            // For types other than Bool, both bits are -1, so this holds whenever a destination
            // exists.
            const bool keepsBit = !to || variable.bit == to->bit;
            // Example: Bools at bits 0 and 1 of byte 4 that go to bytes 6 and 7 differ from the
            // first destination, 6, so byte 4 is lost.
            if (!to || !keepsBit || (!first && fate.to && fate.to->position != to->position))
                fate.whole = false;
            // The first part of a byte sets the destination that later parts must match.
            if (first)
                fate.to = to;
        }
    }

    ByteMoves moves;
    // The map keeps the results in order of old position.
    for (const auto& [position, fate] : fates) {
        if (!fate.whole || !fate.to)
            moves.lost.emplace(position, fate.names.join(QStringLiteral(", ")));
        else if (fate.to->position != position)
            moves.moved.emplace(position, fate.to->position);
    }
    return moves;
}

}  // namespace tessellor

#pragma once

#include <QString>
#include <map>
#include <vector>

namespace tessellor {

// An enabled EtherCAT variable where the layout puts it in its internal array.
struct PlacedVariable {
    int loadedRow = 0;  // the file row it was loaded from; 0 for one made in the editor
    QString name;
    std::vector<int> positions;  // one per byte; a Bool: the byte it lies in
    int bit = -1;                // a Bool's bit in its byte; -1 for any other type
};

// What a new layout of the variables does to the bytes of one array that rows may address.
struct ByteMoves {
    // A byte that now lies elsewhere: its old position and its new one.
    std::map<int, int> moved;
    // A byte that no longer lies anywhere as a whole: its variable was deleted, disabled or made
    // shorter, or the Bools it held went apart. Its old position and the names of the variables
    // it held.
    std::map<int, QString> lost;

    bool empty() const { return moved.empty() && lost.empty(); }
};

// Follows each byte of the variables `before` to where the variables of the same loaded row lie
// `after`: byte k of a variable goes to byte k of it. A byte of Bools moves only when every Bool
// in it keeps its bit and they all go to one byte. Variables made in the editor take no byte of
// the old layout with them.
ByteMoves byteMoves(const std::vector<PlacedVariable>& before,
                    const std::vector<PlacedVariable>& after);

}  // namespace tessellor

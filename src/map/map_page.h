#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "map/data_map.h"

namespace tessellor::data_map {

// Geometry of the picture of an array: a cell per position, kColumns to a line, each kCell units
// square, after a margin for the position numbers. One unit is one CSS pixel on screen.
struct PageGrid {
    static constexpr int kColumns = 50;
    static constexpr int kCell = 12;
    static constexpr int kLeft = 36;
    static constexpr int kTop = 14;
};

// The colour of a kind in the pictures, "#rrggbb".
const char* kindColour(Kind kind);

// The map as one self-contained HTML page (inline CSS and SVG, nothing fetched, no script),
// printable on A4 as the commissioning record of the converter: the project and the date, a
// picture of each array (the upper half of a cell coloured by the kind of row that puts the byte,
// the lower half by the kind that takes it; a conflict crossed out in red, an unfed position
// marked with a dot), a legend, and the table of every use. A cell's title and the table name
// the object of a kept device each byte carries, where the map knows it.
QByteArray mapPage(const DataMap& map, const QString& project, const QDateTime& date);

}  // namespace tessellor::data_map

#pragma once

#include <QJsonObject>
#include <QString>
#include <vector>

#include "map/data_map.h"
#include "text/message.h"

namespace tessellor::data_map {

// "in" or "out", as files, pages and scripts name the arrays.
const char* arrayName(Array array);
// The index of the text that says what the array holds.
int arrayTitle(Array array);
// The index of the text naming the kind.
int kindTitle(Kind kind);

// What the row is: "COB-ID 0x181", "node 5, object 0x6000:01", "object 0x2000:00" or the
// variable's name.
Message whatOf(const Use& use);
// What the row is, then the object of a kept device its byte carries where that is known:
// "COB-ID 0x182: D1 (node 2) 0x6041 Statusword, byte 1".
Message whatWithObject(const Use& use);
// "PDO_CANopen.xml, Receive_PDO, row 3 (COB-ID 0x181)".
Message rowOf(const Use& use);

// "put PDO_CANopen.xml, Receive_PDO, row 1 (COB-ID 0x181), byte 3": one use in one line, then
// the object its byte carries where known, as whatWithObject adds it.
Message useLine(const Use& use);
// The bit a Bool's use takes: the lowest set bit of `bits`.
int bitOf(std::uint8_t bits);

// Ascending positions as runs: "10-13, 20".
QString positionRuns(std::vector<int> positions);

// Per array, runs of positions with who puts and who takes them, one line a row, with the
// objects the bytes carry where known; conflicts and unfed positions marked. Control characters
// of names are escaped.
QString mapText(const DataMap& map);

// {"arrays":[{"array":"in","uses":[{"position","bits","access","file","section","row","byte",
// "cobId"|"object"|"name", "node", "deviceObject", "conflict", "unfed"}]}, {"array":"out",...}]}.
// "deviceObject" is the object of a kept device the byte carries, where known: {"device", "node",
// "index", "subIndex", "name", "byte"}.
QJsonObject mapJson(const DataMap& map);

}  // namespace tessellor::data_map

/*
 * Writes the map as a text report and as JSON, and provides the phrases (whatOf, rowOf, useLine,
 * carried) that the page also uses. mapText groups each array's uses by position via placesOf(),
 * then joins neighbouring positions into one run while continues() finds the same rows using
 * successive bytes with the same marks, and writeRun() prints each run once. marksOf() is computed
 * once per call and passed down, and the marks are indexed by each use's place in map.uses.
 * mapJson lists each array's uses in map order, flagging conflicts and unfed uses.
 */
#include "map/map_report.h"

#include <QJsonArray>
#include <algorithm>
#include <map>

#include "base/hex_text.h"
#include "base/terminal_text.h"
#include "map/map_analysis.h"
#include "map/map_texts.h"
#include "map/network_devices.h"
#include "project/network_texts.h"

namespace tessellor::data_map {
namespace {

// The uses of one array by position, each position's uses in map order.
using Places = std::map<int, std::vector<std::size_t>>;

// Walking placeOrder keeps puts first and map order within each position, and std::map keeps the
// positions ascending so that runs can be found by checking neighbours. Positions outside the
// array's size are kept too.
Places placesOf(const DataMap& map, Array array) {
    Places places;
    for (const std::size_t index : placeOrder(map)) {
        if (map.uses[index].array == array)
            places[map.uses[index].position].push_back(index);
    }
    return places;
}

// The byte after one carrying `before` carries `next`: both carry no known object, or the same
// object with its next byte.
bool objectContinues(const std::optional<DeviceObject>& before,
                     const std::optional<DeviceObject>& next) {
    // Two absent objects continue each other; if only one of them is known, they do not.
    if (!before || !next)
        return !before && !next;
    // A copy with its byte advanced must then equal the next object in all its fields, so the
    // device and the index must match as well.
    DeviceObject following = *before;
    ++following.byte;
    return *next == following;
}

// The position after `before` continues its run when the same rows use it the same way, each
// with its next byte and the next byte of the same object, and the marks are the same.
bool continues(const DataMap& map, const UseMarks& marks, const std::vector<std::size_t>& before,
               const std::vector<std::size_t>& next) {
    // Uses are paired by index, which relies on each position's list being in placeOrder's fixed
    // order. For example, row 1 putting bytes 1 and 2 at positions 10 and 11 matches pair for
    // pair, so 10-11 becomes one run.
    if (before.size() != next.size())
        return false;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Use& a = map.uses[before[i]];
        const Use& b = map.uses[next[i]];
        if (a.table != b.table || a.row != b.row || a.bits != b.bits || b.byte != a.byte + 1 ||
            !objectContinues(a.object, b.object) ||
            marks.conflict[before[i]] != marks.conflict[next[i]] ||
            marks.unfed[before[i]] != marks.unfed[next[i]])
            return false;
    }
    return true;
}

QString range(int first, int last) {
    // Equal ends print one number, "5"; otherwise "5-7".
    return first == last ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last);
}

// kMapCarries, then "D1 (node 2) 0x6041 Statusword" and its byte, or its `bytes` bytes from that
// one on.
Message carried(const DeviceObject& object, int bytes) {
    Message text = Message(texts::kMapCarries).append(objectLabel(object));
    // The range starts at the object byte of the run's first position: byte 0 over 2 bytes gives
    // "0-1".
    if (bytes > 1)
        return text.text(texts::kMapBytes).value(range(object.byte, object.byte + bytes - 1));
    return text.text(texts::kMapByte).value(object.byte);
}

// "put   PDO_CANopen.xml, Receive_PDO, row 1 (COB-ID 0x181), bytes 1-2"
QString useLine(const Use& first, int bytes) {
    // The run's first use stands for all of them; the byte range is derived from its byte and the
    // run length, so byte 1 over 2 positions gives "bytes 1-2".
    Message line = rowOf(first);
    if (bytes > 1)
        line.text(texts::kMapBytes).value(range(first.byte, first.byte + bytes - 1));
    else
        line.text(texts::kMapByte).value(first.byte);
    if (first.bits != kWholeByte)
        line.text(texts::kMapBit).value(bitOf(first.bits));
    if (first.object)
        line.append(carried(*first.object, bytes));
    const int access = first.access == Access::Put ? texts::kMapPut : texts::kMapTake;
    // The access word is padded to 6 characters so that the row texts line up, and terminalSafe
    // escapes control characters in the names.
    return Message(access).render().leftJustified(6) + terminalSafe(line.render());
}

void writeRun(QString& text, const DataMap& map, const UseMarks& marks,
              const std::vector<std::size_t>& uses, int first, int last) {
    const QString indent(12, u' ');
    // Two spaces plus a 10-wide range make 12 characters, the same width as indent, so later uses
    // line up under the first one.
    text += QStringLiteral("  ") + range(first, last).leftJustified(10);
    bool conflict = false;
    bool unfed = false;
    for (std::size_t i = 0; i < uses.size(); ++i) {
        if (i > 0)
            text += indent;
        text += useLine(map.uses[uses[i]], last - first + 1) + u'\n';
        // continues() needs equal marks across a run's positions, so the marks of the first
        // position stand for the whole run, and each mark is printed once.
        conflict = conflict || marks.conflict[uses[i]];
        unfed = unfed || marks.unfed[uses[i]];
    }
    if (conflict)
        text += indent + QStringLiteral("! ") + Message(texts::kMapConflictMark).render() + u'\n';
    if (unfed)
        text += indent + QStringLiteral("! ") + Message(texts::kMapUnfedMark).render() + u'\n';
}

// Counts only positions inside the array, so positions out of range are listed in the runs but do
// not add to "used of size".
int usedInArray(const Places& places) {
    return static_cast<int>(std::count_if(places.begin(), places.end(), [](const auto& place) {
        return place.first >= 0 && place.first < kArraySize;
    }));
}

QJsonObject useJson(const Use& use, bool conflict, bool unfed) {
    const TableSource& source = sourceOf(use.table);
    QJsonObject object{
        {QLatin1String("position"), use.position},
        {QLatin1String("bits"), use.bits},
        {QLatin1String("access"),
         use.access == Access::Put ? QLatin1String("put") : QLatin1String("take")},
        {QLatin1String("file"), QLatin1String(source.fileName())},
        {QLatin1String("section"), QLatin1String(source.sectionName())},
        {QLatin1String("row"), use.row},
        {QLatin1String("byte"), use.byte},
    };
    // The identifying keys depend on the kind: cobId for a PDO, node and object for a client,
    // object for a server, and name for a variable.
    switch (kindOf(use.table)) {
        case Kind::Pdo:
            object[QLatin1String("cobId")] = use.label();
            break;
        case Kind::Client:
            object[QLatin1String("node")] = use.node;
            object[QLatin1String("object")] = use.label();
            break;
        case Kind::Server:
            object[QLatin1String("object")] = use.label();
            break;
        case Kind::Variable:
            object[QLatin1String("name")] = use.label();
            break;
    }
    if (use.object) {
        object[QLatin1String("deviceObject")] = QJsonObject{
            {QLatin1String("device"), use.object->device},
            {QLatin1String("node"), use.object->node},
            {QLatin1String("index"), hexText(use.object->index, 4, u"0x")},
            {QLatin1String("subIndex"), hexText(use.object->subIndex, 2, u"0x")},
            {QLatin1String("name"), use.object->name},
            {QLatin1String("byte"), use.object->byte},
        };
    }
    // These flags are written only when true, so readers must treat a missing key as false.
    if (conflict)
        object[QLatin1String("conflict")] = true;
    if (unfed)
        object[QLatin1String("unfed")] = true;
    return object;
}

}  // namespace

const char* arrayName(Array array) {
    // Any value other than In is named "out".
    return array == Array::In ? "in" : "out";
}

int arrayTitle(Array array) {
    return array == Array::In ? texts::kMapArrayIn : texts::kMapArrayOut;
}

int kindTitle(Kind kind) {
    switch (kind) {
        case Kind::Pdo:
            return texts::kMapKindPdo;
        case Kind::Client:
            return texts::kMapKindClient;
        case Kind::Server:
            return texts::kMapKindServer;
        // Any kind not listed, which includes Variable, is named as a variable.
        default:
            return texts::kMapKindVariable;
    }
}

Message whatOf(const Use& use) {
    switch (kindOf(use.table)) {
        case Kind::Pdo:
            return Message(texts::kMapCobId).value(use.label());
        case Kind::Client:
            return Message(texts::kMapNode)
                .value(use.node)
                .value(QStringLiteral(", "))
                .text(texts::kMapObject)
                .value(use.label());
        case Kind::Server:
            return Message(texts::kMapObject).value(use.label());
        // Variables are quoted by their name; every other kind uses label().
        default:
            return Message().value(QLatin1Char('"') + use.name + QLatin1Char('"'));
    }
}

Message whatWithObject(const Use& use) {
    Message what = whatOf(use);
    if (use.object)
        what.append(carried(*use.object, 1));
    return what;
}

// Not passed through terminalSafe; the page escapes it for HTML instead.
Message useLine(const Use& use) {
    Message line = Message(use.access == Access::Put ? texts::kMapPut : texts::kMapTake)
                       .value(QStringLiteral(" "))
                       .append(rowOf(use))
                       .text(texts::kMapByte)
                       .value(use.byte);
    if (use.object)
        line.append(carried(*use.object, 1));
    return line;
}

int bitOf(std::uint8_t bits) {
    int bit = 0;
    // Scans bits 0 to 6 and stops at 7, so 0x0C gives 2, while both 0x80 and 0 give 7.
    while (bit < 7 && !(bits & (1u << bit)))
        ++bit;
    return bit;
}

Message rowOf(const Use& use) {
    const TableSource& source = sourceOf(use.table);
    return Message()
        .value(QStringLiteral("%1, %2").arg(QLatin1String(source.fileName()),
                                            QLatin1String(source.sectionName())))
        .text(texts::kMapRow)
        .value(use.row)
        .value(QStringLiteral(" ("))
        .append(whatOf(use))
        .value(QStringLiteral(")"));
}

QString positionRuns(std::vector<int> positions) {
    // Sorting and removing duplicates means the input need not be ascending: {20, 11, 10, 12, 13,
    // 10} gives "10-13, 20", and an empty input gives an empty string.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    QStringList runs;
    for (std::size_t i = 0; i < positions.size();) {
        std::size_t j = i;
        // Extends j while each next value is one more than the last, so any gap ends a run.
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1)
            ++j;
        runs << range(positions[i], positions[j]);
        i = j + 1;
    }
    return runs.join(QStringLiteral(", "));
}

QString mapText(const DataMap& map) {
    const UseMarks marks = marksOf(map);
    QString text;
    for (const Array array : kArrays) {
        const Places places = placesOf(map, array);
        text += Message(arrayTitle(array))
                    .text(texts::kMapUsedOpen)
                    .value(usedInArray(places))
                    .text(texts::kMapUsedOf)
                    .value(kArraySize)
                    .text(texts::kMapUsedClose)
                    .render() +
                u'\n';
        // Printed only when the array has no uses at all, in range or not.
        if (places.empty())
            text += QStringLiteral("  ") + Message(texts::kMapUnused).render() + u'\n';
        for (auto place = places.begin(); place != places.end();) {
            auto last = place;
            // A run grows while the next position is adjacent and continues() accepts it; writing
            // then resumes just past its last position.
            for (auto next = std::next(place);
                 next != places.end() && next->first == last->first + 1 &&
                 continues(map, marks, last->second, next->second);
                 ++next)
                last = next;
            writeRun(text, map, marks, place->second, place->first, last->first);
            place = std::next(last);
        }
    }
    return text;
}

QJsonObject mapJson(const DataMap& map) {
    const UseMarks marks = marksOf(map);
    QJsonArray arrays;
    for (const Array array : kArrays) {
        QJsonArray uses;
        // Uses are listed in map order, not in placeOrder, and the marks are looked up by the same
        // map index.
        for (std::size_t index = 0; index < map.uses.size(); ++index) {
            if (map.uses[index].array == array)
                uses.append(useJson(map.uses[index], marks.conflict[index], marks.unfed[index]));
        }
        arrays.append(QJsonObject{{QLatin1String("array"), QLatin1String(arrayName(array))},
                                  {QLatin1String("uses"), uses}});
    }
    return {{QLatin1String("arrays"), arrays}};
}

}  // namespace tessellor::data_map

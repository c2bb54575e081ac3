#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "eds/canopen_types.h"
#include "text/message.h"
#include "text/result.h"

namespace tessellor::eds {

// Object types of the object dictionary that the reader tells apart.
inline constexpr int kObjectDomain = 0x2;
inline constexpr int kObjectDefStruct = 0x6;
inline constexpr int kObjectVar = 0x7;
inline constexpr int kObjectArray = 0x8;
inline constexpr int kObjectRecord = 0x9;

// One value of the object dictionary: an object of type VAR (sub-index 0) or one sub-index.
struct EdsVariable {
    quint16 index = 0;
    quint8 subIndex = 0;
    QString name;
    quint16 dataType = 0;  // 0 when the file does not give one
    std::optional<Access> access;
    bool pdoMapping = false;
    QString value;     // a DCF's ParameterValue, else the DefaultValue, as written
    QString valueKey;  // the key the value was read from
    int line = 0;      // of the section that describes it
    int valueLine = 0;

    int sizeInBytes() const { return eds::sizeInBytes(dataType); }
};

struct EdsObject {
    quint16 index = 0;
    QString name;
    int objectType = kObjectVar;
    int line = 0;
    std::vector<EdsVariable> variables;  // by sub-index; a VAR has its one value at sub-index 0
};

// What a CANopen device file (EDS, or DCF: the same with the values configured) describes.
struct EdsDevice {
    QString fileName;
    QString vendorName;
    QString productName;
    std::optional<int> nodeId;       // a DCF's node ID
    std::vector<int> bitRates;       // in kbit/s, those the file says the device supports
    std::vector<EdsObject> objects;  // by index
    std::vector<Message> problems;   // lines that were not understood, each naming its line
    // Characters the names and values of the file may come to (textRoom of its size), and those
    // its objects take: what is left is what the PDOs' mapped objects may name.
    qint64 textRoom = 0;
    qint64 textUsed = 0;

    const EdsObject* object(quint16 index) const;
    const EdsVariable* variable(quint16 index, quint8 subIndex) const;
};

// Device files are text of a few hundred kilobytes; the largest read is bounded well above.
inline constexpr qint64 kMaxDeviceFileSize = 8 * 1024 * 1024;

// What the names and values of a device file's objects, and the names of the objects its PDOs
// map, may come to in characters: a small file may name a few objects many times, a large one
// little more than it holds.
constexpr qint64 textRoom(qint64 fileCharacters) {
    return 4'000'000 + 2 * fileCharacters;
}

// Reads the objects of a device file's text. What cannot be read is left out and listed
// among the problems (the first thousand of them, then their number); only a file that is not
// text, describes no object, more sub-indices than any device has or names and values beyond its
// textRoom is refused.
Result<EdsDevice> readEds(QByteArray bytes);
// The same from a file of at most kMaxDeviceFileSize bytes; a refusal names the file.
Result<EdsDevice> readEdsFile(const QString& path);

}  // namespace tessellor::eds

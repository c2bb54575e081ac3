/*
 * Turns the CANopen objects of a device description into variables for the EtherCAT variable
 * editor. pdoVariables walks a PDO's mapping bit by bit. An object that starts on a byte and fills
 * whole bytes becomes its own variable, typed from the device's data type. Objects that share
 * bytes merge into one unsigned or Array variable over those bytes. sdoVariable maps one object to
 * one variable. variableName builds unique identifiers against a set of taken names that the
 * caller keeps across calls.
 */
#include "editors/import_variables.h"

#include <QRegularExpression>
#include <QStringList>

#include "base/hex_text.h"

namespace tessellor {
namespace {

constexpr int kByteBits = 8;

// The variable editor's sized types by CANopen data type.
struct SizedType {
    quint16 dataType;
    const char* type;
};
constexpr SizedType kSizedTypes[] = {
    {0x0002, "Int8"},   {0x0003, "Int16"},  {0x0004, "Int32"},   {0x0005, "UInt8"},
    {0x0006, "UInt16"}, {0x0007, "UInt32"}, {0x0008, "Float32"},
};

// The bytes of the sized type of `dataType`, or 0.
int sizedBytes(quint16 dataType) {
    // Only the data types listed in kSizedTypes report a size; any other gives 0, which no
    // positive byte count matches.
    for (const SizedType& sized : kSizedTypes) {
        if (sized.dataType == dataType)
            return eds::sizeInBytes(dataType);
    }
    return 0;
}

// An unsigned type of `bytes` bytes when there is one, else an Array.
QString wholeBytesType(int bytes) {
    switch (bytes) {
        case 1:
            return QStringLiteral("UInt8");
        case 2:
            return QStringLiteral("UInt16");
        case 4:
            return QStringLiteral("UInt32");
        default:
            return QStringLiteral("Array");
    }
}

QString objectLabel(quint16 index, quint8 subIndex, const QString& name) {
    return hexText(index, 4, u"0x") + u':' + hexText(subIndex, 2) + u' ' + name;
}

}  // namespace

QString importedType(quint16 dataType, int bytes) {
    // A listed type is kept only when its own size equals the bytes the object takes; a listed
    // type over a different number of bytes gives Array.
    if (sizedBytes(dataType) == bytes) {
        for (const SizedType& sized : kSizedTypes) {
            if (sized.dataType == dataType)
                return QString::fromLatin1(sized.type);
        }
    }
    return QStringLiteral("Array");
}

std::vector<FramePiece> pdoVariables(const eds::EdsPdo& pdo, const eds::EdsDevice& device) {
    std::vector<FramePiece> pieces;
    bool groupOpen = false;  // the last piece gathers bit-mapped objects
    int bit = 0;
    for (const eds::MappedObject& object : pdo.mapped) {
        const int first = bit;
        bit += object.bits;
        const bool named = !object.name.isEmpty();
        const int firstByte = first / kByteBits;
        // The bytes the object touches, with its end rounded up. An object at bit 4 of 8 bits ends
        // at bit 12, so firstByte is 0 and (12 + 7) / 8 - 0 gives 2 bytes.
        const int bytes = (bit + kByteBits - 1) / kByteBits - firstByte;
        const QString label = objectLabel(object.index, object.subIndex, object.name);
        // A byte-aligned, whole-byte object closes any open group, so the next bit-mapped object
        // starts a new piece. An unnamed one, a dummy, leaves its bytes with no piece.
        if (first % kByteBits == 0 && object.bits % kByteBits == 0) {
            groupOpen = false;
            if (!named)
                continue;
            const eds::EdsVariable* described = device.variable(object.index, object.subIndex);
            // Without a description of the object in the device, the type follows from the byte
            // count alone.
            pieces.push_back(
                {firstByte,
                 {object.name,
                  described ? importedType(described->dataType, bytes) : wholeBytesType(bytes),
                  bytes, label, false}});
            continue;
        }
        // An unaligned object joins the open group only when its first byte lies inside the
        // group's bytes; otherwise an empty group starts at its byte.
        const bool joins =
            groupOpen && firstByte < pieces.back().firstByte + pieces.back().variable.bytes;
        if (!joins)
            pieces.push_back({firstByte, {{}, {}, 0, {}, true}});
        groupOpen = true;
        FramePiece& group = pieces.back();
        // The group grows to reach the object's last byte. A 1-byte group at byte 0 meeting an
        // object over bytes 0..1 becomes 2 bytes and UInt16.
        group.variable.bytes = std::max(group.variable.bytes, firstByte + bytes - group.firstByte);
        group.variable.type = wholeBytesType(group.variable.bytes);
        if (named) {
            // The group takes the name of its first named member, and every named member is listed
            // in carries.
            if (group.variable.name.isEmpty())
                group.variable.name = object.name;
            group.variable.carries +=
                (group.variable.carries.isEmpty() ? QString() : QStringLiteral(", ")) + label;
        }
    }
    // Bytes that only dummies fill carry nothing to name.
    std::erase_if(pieces, [](const FramePiece& piece) { return piece.variable.name.isEmpty(); });
    return pieces;
}

NewVariable sdoVariable(const eds::EdsVariable& object) {
    const int bytes = object.sizeInBytes();
    return {object.name, importedType(object.dataType, bytes), bytes,
            objectLabel(object.index, object.subIndex, object.name), false};
}

QString defaultPrefix(const eds::EdsDevice& device, int nodeId) {
    const QString product = device.productName.trimmed();
    return product.isEmpty() ? QStringLiteral("Node") + QString::number(nodeId) : product;
}

QString variableName(const QString& prefix, const QString& name, QSet<QString>& taken) {
    // Each run of characters other than letters, digits and "_" becomes a single "_".
    static const QRegularExpression kOthers(QStringLiteral("[^A-Za-z0-9_]+"));
    QStringList parts;
    for (const QString& part : {prefix, name}) {
        QString word = part;
        word.replace(kOthers, QStringLiteral("_"));
        while (word.contains(QLatin1String("__")))
            word.replace(QLatin1String("__"), QLatin1String("_"));
        // Leading and trailing underscores are dropped, so a part made only of symbols adds
        // nothing.
        word = word.remove(QRegularExpression(QStringLiteral("^_+|_+$")));
        if (!word.isEmpty())
            parts << word;
    }
    QString base = parts.join(u'_').left(kVariableNameLength);
    // An empty result or one that starts with a digit gets a leading underscore.
    if (base.isEmpty() || base.front().isDigit())
        base.prepend(u'_');
    QString unique = base;
    // Suffixes start at "_2" and shorten the base so the name stays within the limit. If "Motor"
    // is taken the result is "Motor_2"; if that is taken too, "Motor_3".
    for (int count = 2; taken.contains(unique); ++count) {
        const QString suffix = u'_' + QString::number(count);
        unique = base.left(kVariableNameLength - suffix.size()) + suffix;
    }
    taken.insert(unique);
    return unique;
}

}  // namespace tessellor

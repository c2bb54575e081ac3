/*
 * Holds the fixed table of the ten variable types, with lookups by name and by image code and the
 * size rules built on the table. Every lookup scans the table in order and returns a pointer into
 * it or nullptr. The size helpers use fixedSize unless it is 0, in which case they use the
 * variable's Length plus any terminator.
 */
#include "project/variable_types.h"

namespace tessellor::project {
namespace {

// Arrays and strings are given 10 bytes when chosen; the user may set 1 to 255.
constexpr VariableType kTypes[] = {
    {"Bool", kBool, 1, 0, 1, "BIT"},       {"Int8", kInt8, 1, 0, 1, "SINT"},
    {"Int16", kInt16, 2, 0, 2, "INT"},     {"Int32", kInt32, 4, 0, 4, "DINT"},
    {"UInt8", kUInt8, 1, 0, 1, "USINT"},   {"UInt16", kUInt16, 2, 0, 2, "UINT"},
    {"UInt32", kUInt32, 4, 0, 4, "UDINT"}, {"Float32", kFloat32, 4, 0, 4, "REAL"},
    {"Array", kArray, 0, 0, 10, nullptr},  {"String", kString, 0, 1, 10, nullptr},
};

// Table order decides which entry is returned; each name appears once.
template <typename Matches>
const VariableType* findType(Matches matches) {
    for (const VariableType& type : kTypes) {
        if (matches(QLatin1String(type.name)))
            return &type;
    }
    return nullptr;
}

}  // namespace

std::span<const VariableType> variableTypes() {
    return kTypes;
}

const VariableType* typeNamed(const QString& name) {
    // Exact and case-sensitive: "bool" or " Bool" find nothing.
    return findType([&](QLatin1String typeName) { return name == typeName; });
}

const VariableType* typeNamedLoosely(const QString& name) {
    // " bool " is trimmed to "bool" and then matches Bool regardless of case.
    const QString trimmed = name.trimmed();
    return findType([&](QLatin1String typeName) {
        return trimmed.compare(typeName, Qt::CaseInsensitive) == 0;
    });
}

const VariableType* typeWithCode(std::uint8_t code) {
    for (const VariableType& type : variableTypes()) {
        if (type.code == code)
            return &type;
    }
    return nullptr;
}

qint64 processDataBytes(const VariableType& type, qint64 length) {
    // A String of Length 10 takes 11 bytes with its terminator; an Int16 takes 2 whatever the
    // Length says.
    return type.lengthEditable() ? length + type.terminator : type.fixedSize;
}

qint64 arrayPositions(const VariableType* type, qint64 length) {
    if (!type)
        return length;
    // Without a type, the Length is taken as it is.
    return type->code == kBool ? 1 : processDataBytes(*type, length);
}

QString esiDataType(const VariableType& type, int length) {
    switch (type.code) {
        case kArray:
            // The Length counts bytes and the ESI bounds start at 0: Length 10 gives "ARRAY [0..9]
            // OF BYTE", and String with Length 10 gives "STRING(10)".
            return QStringLiteral("ARRAY [0..%1] OF BYTE").arg(length - 1);
        case kString:
            return QStringLiteral("STRING(%1)").arg(length);
        default:
            return QString::fromLatin1(type.esiDataType);
    }
}

}  // namespace tessellor::project

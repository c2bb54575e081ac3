#include "image/variable_encoding.h"

#include <bit>
#include <cmath>

#include "app/integer_text.h"
#include "image/float_text.h"
#include "image/image_layout.h"

namespace tessellor::image {
namespace {

enum Code : std::uint8_t {
    kUnknown = 0,
    kBool = 1,
    kInt8,
    kInt16,
    kInt32,
    kUInt8,
    kUInt16,
    kUInt32,
    kFloat32,
    kString,
    kArray
};

struct NamedType {
    const char16_t* name;
    VariableType type;
};

constexpr NamedType kTypes[] = {
    {u"Bool", {kBool, 1}},     {u"Int8", {kInt8, 1}},       {u"Int16", {kInt16, 2}},
    {u"Int32", {kInt32, 4}},   {u"UInt8", {kUInt8, 1}},     {u"UInt16", {kUInt16, 2}},
    {u"UInt32", {kUInt32, 4}}, {u"Float32", {kFloat32, 4}}, {u"String", {kString, 0}},
    {u"Array", {kArray, 0}},
};

QByteArray littleEndian(std::uint64_t value, int width) {
    QByteArray bytes;
    appendLittleEndian(bytes, value, width);
    return bytes;
}

QByteArray stringBytes(const QString& text, std::uint8_t size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < std::min<qsizetype>(size, text.size()); ++i)
        bytes[i] = static_cast<char>(text[i].unicode() & 0xFF);
    return bytes;
}

QByteArray arrayBytes(const QString& text, std::uint8_t size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        const QString pair = text.mid(2 * i, 2);
        if (pair.size() == 2)
            bytes[i] = static_cast<char>(readInt32Or(QString(u'$' + pair), 0));
    }
    return bytes;
}

}  // namespace

VariableType variableType(const QString& name) {
    for (const NamedType& named : kTypes) {
        if (name == QStringView(named.name))
            return named.type;
    }
    return {kUnknown, 0};
}

QString variableTypeName(std::uint8_t code) {
    for (const NamedType& named : kTypes) {
        if (named.type.code == code)
            return QString::fromUtf16(named.name);
    }
    return {};
}

bool initialValueFits(std::uint8_t code, const QString& text) {
    return code != kFloat32 || !std::isinf(readFloat32(text).value_or(0.0f));
}

QByteArray encodeInitialValue(std::uint8_t code, std::uint8_t size, const QString& text) {
    const auto integer = static_cast<std::uint64_t>(readInt64(text).value_or(0));
    switch (code) {
        case kBool:
            return littleEndian(integer & 1, 1);
        case kInt8:
        case kUInt8:
        case kInt16:
        case kUInt16:
        case kInt32:
        case kUInt32:
            return littleEndian(integer, size);
        case kFloat32:
            return littleEndian(std::bit_cast<std::uint32_t>(readFloat32(text).value_or(0.0f)), 4);
        case kString:
            return stringBytes(text, size);
        case kArray:
            return arrayBytes(text, size);
        default:
            return {};
    }
}

}  // namespace tessellor::image

/*
 * Encodes the text of a variable's initial value as the bytes the image stores for its type.
 * Integers are little-endian in `size` bytes and floats keep their bit pattern. Strings and hex
 * arrays are padded with zeros to `size`.
 */
#include "image/variable_encoding.h"

#include <bit>
#include <cmath>

#include "base/float_text.h"
#include "base/integer_text.h"
#include "image/image_layout.h"
#include "project/variable_types.h"

namespace tessellor::image {
namespace {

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

bool initialValueFits(project::TypeCode code, const QString& text) {
    // Only float texts that read as infinity are refused; every other type fits.
    return code != project::kFloat32 || !std::isinf(readFloat32(text).value_or(0.0f));
}

QByteArray encodeInitialValue(project::TypeCode code, std::uint8_t size, const QString& text) {
    // Text that is not an integer gives 0. The value is cut to `size` bytes, so -1 in two bytes
    // becomes FF FF.
    const auto integer = static_cast<std::uint64_t>(readInt64(text).value_or(0));
    switch (code) {
        case project::kBool:
            return littleEndian(integer & 1, 1);
        case project::kInt8:
        case project::kUInt8:
        case project::kInt16:
        case project::kUInt16:
        case project::kInt32:
        case project::kUInt32:
            return littleEndian(integer, size);
        case project::kFloat32:
            return littleEndian(std::bit_cast<std::uint32_t>(readFloat32(text).value_or(0.0f)), 4);
        case project::kString:
            return stringBytes(text, size);
        case project::kArray:
            return arrayBytes(text, size);
        case project::kUnknownType:
            return QByteArray(size, '\0');
    }
    return QByteArray(size, '\0');
}

}  // namespace tessellor::image

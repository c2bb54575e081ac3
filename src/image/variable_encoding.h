#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tessellor::image {

// False for an initial value the type cannot hold: a Float32 text whose number lies beyond the
// single-precision range.
bool initialValueFits(std::uint8_t code, const QString& text);

// The `size` bytes of a variable's initial value `text` for the type with code `code`
// (1 to 10): integers by the integer text rule (not a number: 0), low bytes first; Float32 as
// a single-precision value; String as the low 8 bits of each UTF-16 code unit, zero-padded or
// cut; Array as pairs of hexadecimal digits, a pair that is missing or not hexadecimal giving 0.
QByteArray encodeInitialValue(std::uint8_t code, std::uint8_t size, const QString& text);

}  // namespace tessellor::image

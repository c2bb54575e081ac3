#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "project/variable_types.h"

namespace tessellor::image {

// False for an initial value the type cannot hold: a Float32 text whose number lies beyond the
// single-precision range.
bool initialValueFits(project::TypeCode code, const QString& text);

// The `size` bytes of a variable's initial value `text` for the type with code `code`:
// integers by the integer text rule (not a number: 0), low bytes first; Float32 as
// a single-precision value; String as the low 8 bits of each UTF-16 code unit, zero-padded or
// cut; Array as pairs of hexadecimal digits, a pair that is missing or not hexadecimal giving 0.
// A type code that names no type gives `size` zero bytes: every record's initial value takes
// the bytes its size says.
QByteArray encodeInitialValue(project::TypeCode code, std::uint8_t size, const QString& text);

}  // namespace tessellor::image

#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "project/variable_types.h"

namespace tessellor::project {

// Whether the initial value of a Slave To Master variable reaches the device as the value the
// user wrote. The image builder stores the low bits of any number, the low byte of each string
// character and 0 for what it cannot read; these are the texts for which that loses nothing.
enum class InitialValueFault {
    None,
    NotABit,        // a Bool takes 0 or 1
    OutOfRange,     // an integer outside its type, or a hexadecimal one wider than the type
    NotAFloat,      // not a decimal number, or beyond single precision
    WideCharacter,  // a string character above U+00FF
};

// The values an integer type holds, and its width in bytes.
struct IntegerRange {
    qint64 lowest;
    qint64 highest;
    int bytes;
};
// The range of Int8 to UInt32; nothing for the other types.
std::optional<IntegerRange> integerRange(const VariableType& type);

// An empty text is no initial value and always fits. Integers are decimal within the type's
// range, or hexadecimal (the integer text prefixes) of at most the type's width, standing for
// its bit pattern: 0xFF in an Int8 is -1. Floats are read as the image builder reads them.
// Arrays are checked by the editor against their Length; texts of unknown types are not
// examined.
InitialValueFault initialValueFault(const VariableType& type, const QString& text);

}  // namespace tessellor::project

#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// The one way the program reads a whole number from a text: edit boxes, table cells and
// project-file values alike.
//
// Accepted: optional leading blanks (U+0020 only), an optional "-" or "+", then either decimal
// digits within the type's range, or a hexadecimal prefix ("$", "x", "X", "0x", "0X") and
// hexadecimal digits of either case. Leading zeros are not significant; at most 8 (32-bit) or
// 16 (64-bit) significant hexadecimal digits, and hexadecimal values with the top bit set read
// as negative numbers. Nothing may follow the digits. Anything else is not a number.
namespace tessellor {

std::optional<std::int32_t> readInt32(QStringView text);
std::optional<std::int64_t> readInt64(QStringView text);

// True when `text` is a 32-bit number written in decimal digits, without a hexadecimal prefix.
bool isDecimalInt32(QStringView text);

inline std::int32_t readInt32Or(QStringView text, std::int32_t fallback) {
    return readInt32(text).value_or(fallback);
}

}  // namespace tessellor

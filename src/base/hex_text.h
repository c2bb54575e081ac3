#pragma once

#include <QString>
#include <cstdint>

namespace tessellor {

// `value` in upper-case hexadecimal digits, padded with zeros to at least `digits`, without a
// prefix: hexText(0x181, 3) is "181".
inline QString hexText(std::uint64_t value, int digits = 1) {
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

}  // namespace tessellor

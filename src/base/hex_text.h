#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace tessellor {

// `value` in upper-case hexadecimal digits, padded with zeros to at least `digits`, after
// `prefix`: hexText(0x181, 3) is "181", hexText(0x181, 4, u"0x") is "0x0181".
inline QString hexText(std::uint64_t value, int digits = 1, QStringView prefix = {}) {
    QString text = prefix.toString();
    text += QString::number(value, 16).toUpper().rightJustified(digits, u'0');
    return text;
}

}  // namespace tessellor

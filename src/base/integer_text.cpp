#include "base/integer_text.h"

namespace tessellor {
namespace {

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads the unsigned magnitude after the sign. `maxHexDigits` significant hexadecimal digits
// fill the whole unsigned type; decimal magnitudes are limited to `maxDecimal`.
template <typename Unsigned>
std::optional<Unsigned> readMagnitude(QStringView digits, Unsigned maxDecimal) {
    const auto first = [&digits](qsizetype at) {
        return digits.size() > at ? digits[at].unicode() : char16_t{0};
    };
    bool hex = false;
    if (first(0) == u'$' || first(0) == u'x' || first(0) == u'X') {
        hex = true;
        digits = digits.mid(1);
    } else if (first(0) == u'0' && (first(1) == u'x' || first(1) == u'X')) {
        hex = true;
        digits = digits.mid(2);
    }
    if (digits.isEmpty())
        return std::nullopt;

    constexpr int maxHexDigits = sizeof(Unsigned) * 2;
    // A decimal value may grow past `tens` only to `maxDecimal` itself.
    const Unsigned tens = maxDecimal / 10;
    const Unsigned lastDigit = maxDecimal % 10;
    Unsigned value = 0;
    int significant = 0;
    for (QChar c : digits) {
        const int d = hex ? hexDigit(c) : (c >= u'0' && c <= u'9' ? c.unicode() - '0' : -1);
        if (d < 0)
            return std::nullopt;
        if (hex) {
            if (value != 0 || d != 0)
                ++significant;
            if (significant > maxHexDigits)
                return std::nullopt;
            value = static_cast<Unsigned>(value << 4) | static_cast<Unsigned>(d);
        } else {
            if (value > tens || (value == tens && static_cast<Unsigned>(d) > lastDigit))
                return std::nullopt;
            value = value * 10 + static_cast<Unsigned>(d);
        }
    }
    return value;
}

template <typename Signed, typename Unsigned>
std::optional<Signed> readInteger(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // A decimal magnitude may reach the type's maximum, or one more when negated.
    constexpr Unsigned maxPositive = static_cast<Unsigned>(~Unsigned{0}) >> 1;
    const auto magnitude =
        readMagnitude<Unsigned>(text.mid(i), negative ? maxPositive + 1 : maxPositive);
    if (!magnitude)
        return std::nullopt;
    // Two's complement arithmetic on the unsigned type: hexadecimal values with the top bit set
    // turn negative, and a negated minimum stays the minimum.
    const Unsigned bits = negative ? static_cast<Unsigned>(Unsigned{0} - *magnitude) : *magnitude;
    return static_cast<Signed>(bits);
}

}  // namespace

bool isDecimalInt32(QStringView text) {
    for (const char16_t prefix : {u'$', u'x', u'X'}) {
        if (text.contains(QChar(prefix)))
            return false;
    }
    return readInt32(text).has_value();
}

std::optional<std::int32_t> readInt32(QStringView text) {
    return readInteger<std::int32_t, std::uint32_t>(text);
}

std::optional<std::int64_t> readInt64(QStringView text) {
    return readInteger<std::int64_t, std::uint64_t>(text);
}

}  // namespace tessellor

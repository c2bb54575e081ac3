/*
 * Decides whether the text given as a variable's initial value reaches the device unchanged.
 * integerRange supplies the bounds and width of the integer types; initialValueFault checks
 * integers against them, checks Bools, floats and strings by rules of their own, and lets every
 * other type through.
 */
#include "project/initial_value.h"

#include <algorithm>
#include <cmath>

#include "base/float_text.h"
#include "base/integer_text.h"

namespace tessellor::project {
namespace {

// After leading blanks and a sign, the text begins with a hexadecimal prefix.
bool isHexadecimal(QStringView text) {
    // Skips spaces only, not tabs, then at most one sign, then looks for a "$", "x" or "0x" prefix
    // in either case.
    qsizetype at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    const QStringView rest = text.mid(at);
    return rest.startsWith(u'$') || rest.startsWith(u'x', Qt::CaseInsensitive) ||
           rest.startsWith(u"0x", Qt::CaseInsensitive);
}

bool fitsRange(const IntegerRange& range, const QString& text) {
    const std::optional<qint64> value = readInt64(text);
    if (!value)
        return false;
    // Hexadecimal text is a bit pattern, checked against the width alone: in a one-byte type
    // "0xFF" (255) passes and stands for -1 in an Int8, while "0x100" (256) fails, and so does
    // "-0x1".
    if (isHexadecimal(text))
        return *value >= 0 && *value < (qint64{1} << (8 * range.bytes));
    // Decimal text is checked against the signed or unsigned range: "200" fails for Int8 and
    // passes for UInt8.
    return *value >= range.lowest && *value <= range.highest;
}

bool isSinglePrecision(const QString& text) {
    const std::optional<float> value = readFloat32(text);
    // A text that reads but gives an infinity or a NaN is refused.
    return value && std::isfinite(*value);
}

bool isEightBit(const QString& text) {
    // Checks each UTF-16 unit; a character beyond U+FFFF is two surrogate units above 0xFF, so it
    // is refused too.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

}  // namespace

std::optional<IntegerRange> integerRange(const VariableType& type) {
    switch (type.code) {
        case kInt8:
            return IntegerRange{-128, 127, 1};
        case kInt16:
            return IntegerRange{-32768, 32767, 2};
        case kInt32:
            return IntegerRange{-2147483648LL, 2147483647, 4};
        case kUInt8:
            return IntegerRange{0, 255, 1};
        case kUInt16:
            return IntegerRange{0, 65535, 2};
        case kUInt32:
            return IntegerRange{0, 4294967295LL, 4};
        case kUnknownType:
        case kBool:
        case kFloat32:
        case kString:
        case kArray:
            return std::nullopt;
    }
    return std::nullopt;
}

InitialValueFault initialValueFault(const VariableType& type, const QString& text) {
    // Empty text is accepted before the type is looked at.
    if (text.isEmpty())
        return InitialValueFault::None;
    if (const std::optional<IntegerRange> range = integerRange(type))
        return fitsRange(*range, text) ? InitialValueFault::None : InitialValueFault::OutOfRange;
    switch (type.code) {
        case kBool: {
            const std::optional<qint64> value = readInt64(text);
            // A text that reads as no number equals neither 0 nor 1 and is refused.
            return value == 0 || value == 1 ? InitialValueFault::None : InitialValueFault::NotABit;
        }
        case kFloat32:
            return isSinglePrecision(text) ? InitialValueFault::None : InitialValueFault::NotAFloat;
        case kString:
            return isEightBit(text) ? InitialValueFault::None : InitialValueFault::WideCharacter;
        case kArray:  // its own check reads the hexadecimal digits
        case kUnknownType:
        case kInt8:  // the integers were checked against their range above
        case kInt16:
        case kInt32:
        case kUInt8:
        case kUInt16:
        case kUInt32:
            return InitialValueFault::None;
    }
    return InitialValueFault::None;
}

}  // namespace tessellor::project

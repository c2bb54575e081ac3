#include "eds/eds_number.h"

#include <limits>

namespace tessellor::eds {
namespace {

// The value of one unsigned term, digits only; nothing when a digit does not fit the base or
// the value does not fit 64 bits.
std::optional<quint64> termValue(QStringView digits, int base) {
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar character : digits) {
        const char16_t lower = character.toLower().unicode();
        const int digit = lower >= u'0' && lower <= u'9'   ? lower - u'0'
                          : lower >= u'a' && lower <= u'f' ? lower - u'a' + 10
                                                           : base;
        if (digit >= base || value > (~quint64{0} - static_cast<quint64>(digit)) / base)
            return std::nullopt;
        value = value * base + static_cast<quint64>(digit);
    }
    return value;
}

// One term without its sign: a number or the node ID. A value beyond the signed 64-bit range
// keeps its bits only as the one term of a number: in a sum it would wrap.
bool addTerm(QStringView term, bool negative, bool alone, EdsNumber& number) {
    term = term.trimmed();
    if (term.compare(u"$NODEID", Qt::CaseInsensitive) == 0) {
        number.nodeIdTerms += negative ? -1 : 1;
        return true;
    }
    std::optional<quint64> value;
    if (term.startsWith(u"0x", Qt::CaseInsensitive))
        value = termValue(term.mid(2), 16);
    else if (term.size() > 1 && term.startsWith(u'0'))
        value = termValue(term.mid(1), 8);
    else
        value = termValue(term, 10);
    if (!value || (*value > quint64{std::numeric_limits<qint64>::max()} && (negative || !alone)))
        return false;
    const qint64 bits = static_cast<qint64>(*value);
    return !(negative ? __builtin_sub_overflow(number.constant, bits, &number.constant)
                      : __builtin_add_overflow(number.constant, bits, &number.constant));
}

}  // namespace

std::optional<qint64> EdsNumber::at(int nodeId) const {
    qint64 product = 0;
    qint64 sum = 0;
    if (__builtin_mul_overflow(qint64{nodeIdTerms}, qint64{nodeId}, &product) ||
        __builtin_add_overflow(constant, product, &sum))
        return std::nullopt;
    return sum;
}

bool fitsBits(qint64 value, int bits) {
    return value >= 0 && (bits >= 63 || value < (qint64{1} << bits));
}

std::optional<EdsNumber> readEdsNumber(QStringView text) {
    EdsNumber number;
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    const bool alone = !text.contains(u'+') && !text.contains(u'-');
    qsizetype start = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != u'+' && text[at] != u'-')
            continue;
        if (!addTerm(text.mid(start, at - start), negative, alone, number))
            return std::nullopt;
        if (at < text.size())
            negative = text[at] == u'-';
        start = at + 1;
    }
    return number;
}

}  // namespace tessellor::eds

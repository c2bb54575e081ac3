#include "base/float_text.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tessellor {
namespace {

// The same number in C notation: the locale's digits, signs, decimal separator and exponent
// mark replaced by their C characters; any other character kept.
QByteArray cNotation(const QString& text, const QLocale& locale) {
    const std::pair<QString, char> marks[] = {{locale.decimalPoint(), '.'},
                                              {locale.negativeSign(), '-'},
                                              {locale.positiveSign(), '+'},
                                              {locale.exponential(), 'e'}};
    QByteArray result;
    for (qsizetype i = 0; i < text.size();) {
        const auto mark = std::find_if(std::begin(marks), std::end(marks), [&](const auto& m) {
            return !m.first.isEmpty() &&
                   QStringView(text).mid(i).startsWith(m.first, Qt::CaseInsensitive);
        });
        if (mark != std::end(marks)) {
            result += mark->second;
            i += mark->first.size();
            continue;
        }
        const char32_t character = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                       ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                       : text.at(i).unicode();
        const int digit = QChar::digitValue(character);
        result += digit >= 0 ? static_cast<char>('0' + digit) : static_cast<char>(character);
        i += QChar::requiresSurrogates(character) ? 2 : 1;
    }
    return result;
}

// Correctly rounded decimal to float conversion in the C locale, whatever the process locale.
float nearestFloat(const QByteArray& cText) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtof_l(cText.constData(), nullptr, cLocale);
}

}  // namespace

std::optional<float> readFloat32(QStringView text, const QLocale& locale) {
    const QString trimmed = text.trimmed().toString();
    for (QLocale reader : {locale, QLocale::c()}) {
        reader.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        // Infinities and NaNs are words, not decimal numbers.
        if (std::isfinite(reader.toDouble(trimmed, &ok)) && ok)
            return nearestFloat(cNotation(trimmed, reader));
    }
    return std::nullopt;
}

}  // namespace tessellor

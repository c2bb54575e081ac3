/*
 * Decides, one UTF-16 unit at a time, which characters an XML file can hold. The same
 * storableLength test drives the yes/no check, the filter that drops what does not fit, and the
 * list of dropped codes.
 */
#include "app/xml_text.h"

#include <QStringList>

#include "base/hex_text.h"
#include "text/text_indices.h"

namespace tessellor::xml {
namespace {

bool isControlCharacter(char16_t unit) {
    return unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r';
}

// The number of UTF-16 units of the character that starts at `at` when an XML file can carry
// it, else 0.
qsizetype storableLength(const QString& text, qsizetype at) {
    const QChar unit = text[at];
    if (unit.isHighSurrogate())
        return at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 0;
    if (unit.isLowSurrogate() || isControlCharacter(unit.unicode()) || unit.unicode() == 0xFFFE ||
        unit.unicode() == 0xFFFF)
        return 0;
    return 1;
}

}  // namespace

bool fitsXml(const QString& text) {
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = storableLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

QString storableText(const QString& text, QString* leftOut) {
    // Text that already fits is returned as it is, and `leftOut` stays unchanged.
    if (fitsXml(text))
        return text;
    QString kept;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = storableLength(text, at);
        if (length > 0)
            kept += QStringView(text).mid(at, length);
        else if (leftOut)
            *leftOut += text[at];
        // Advances at least one unit, so a rejected unit cannot stall the loop. A lone high
        // surrogate drops only itself, and the next unit is judged afresh.
        at += std::max<qsizetype>(length, 1);
    }
    return kept;
}

Message leftOutCharacters(const QString& leftOut) {
    QStringList codes;
    for (const QChar character : leftOut) {
        // Works per UTF-16 unit, so each half of a dropped surrogate is named on its own, such as
        // U+D800.
        const QString code = hexText(character.unicode(), 4, u"U+");
        // Keeps the first occurrence of each code in order: "\x01\x0B\x01" gives "U+0001, U+000B".
        if (!codes.contains(code))
            codes << code;
    }
    return Message(texts::kCharactersLeftOut).value(codes.join(QStringLiteral(", ")));
}

}  // namespace tessellor::xml

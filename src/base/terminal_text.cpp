/*
 * Writes each C0, DEL or C1 code unit as a lowercase two-digit hex escape and copies every other
 * unit unchanged.
 */
#include "base/terminal_text.h"

#include "base/hex_text.h"

namespace tessellor {

QString terminalSafe(QStringView text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        // For example, ESC (0x1B) becomes "\x1b" and U+009B becomes "\x9b"; U+00A0 and above are
        // kept.
        if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0))
            escaped += hexText(unit, 2, u"\\x").toLower();
        else
            escaped += character;
    }
    return escaped;
}

}  // namespace tessellor

#include "base/terminal_text.h"

namespace tessellor {

QString terminalSafe(QStringView text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0))
            escaped += QStringLiteral("\\x%1").arg(unit, 2, 16, QLatin1Char('0'));
        else
            escaped += character;
    }
    return escaped;
}

}  // namespace tessellor

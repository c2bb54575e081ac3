/*
 * Cuts three dot-separated parts off the trimmed text, keeps the rest as the fourth, then checks
 * each part's range.
 */
#include "app/address_splitter.h"

#include "base/integer_text.h"
#include "base/text_trim.h"

namespace tessellor {

bool splitDottedAddress(const QString& text, std::array<QString, 4>& parts) {
    QString rest = trimControl(text);
    for (int i = 0; i < 3; ++i) {
        const qsizetype dot = rest.indexOf(u'.');
        if (dot < 0)
            return false;
        parts[i] = trimControl(rest.left(dot));
        rest = trimControl(rest.mid(dot + 1));
    }
    parts[3] = rest;
    for (const QString& part : parts) {
        // The fallback 1000 lies outside 0 to 255, so it refuses the part.
        const int value = readInt32Or(part, 1000);
        if (value < 0 || value > 255)
            return false;
    }
    return true;
}

}  // namespace tessellor

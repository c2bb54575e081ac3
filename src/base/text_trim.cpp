/*
 * Trims codes 0–32 from the ends and shortens texts without splitting a surrogate pair; leftAtWord
 * cuts through leftWhole.
 */
#include "base/text_trim.h"

namespace tessellor {
namespace {

bool isBlankOrControl(QChar c) {
    // Only codes up to 32 count, so non-ASCII spaces such as U+00A0 stay.
    return c.unicode() <= 32;
}

}  // namespace

QString trimControlRight(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && isBlankOrControl(text[end - 1]))
        --end;
    return text.left(end).toString();
}

QString leftWhole(QStringView text, qsizetype length) {
    if (length >= text.size())
        return text.toString();
    if (length > 0 && text[length - 1].isHighSurrogate() && text[length].isLowSurrogate())
        --length;
    return text.left(length).toString();
}

QString leftAtWord(QStringView text, qsizetype length) {
    if (text.size() <= length)
        return text.toString();
    // One unit is kept back for the "…".
    QString cut = leftWhole(text, length - 1);
    const qsizetype blank = cut.lastIndexOf(u' ');
    // Goes back to the last blank only when the cut lands inside a word. "hello world" with length
    // 8 cuts to "hello w"; text[7] is 'o', so it becomes "hello", then "hello…". A blank at index
    // 0 does not count, so a long first word is cut mid-word.
    if (blank > 0 && text[cut.size()] != u' ')
        cut.truncate(blank);
    while (!cut.isEmpty() && (cut.back().isSpace() || cut.back().isPunct()))
        cut.chop(1);
    return cut + u'…';
}

QString trimControl(QStringView text) {
    qsizetype begin = 0;
    while (begin < text.size() && isBlankOrControl(text[begin]))
        ++begin;
    return trimControlRight(text.mid(begin));
}

}  // namespace tessellor

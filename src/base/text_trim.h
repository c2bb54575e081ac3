#pragma once

#include <QString>
#include <QStringView>

namespace tessellor {

// Removes characters with codes 0 to 32 (blanks and control characters) from both ends.
QString trimControl(QStringView text);
// The same at the end only.
QString trimControlRight(QStringView text);
// The first `length` UTF-16 code units of `text`, one fewer where the cut would part the two
// halves of a surrogate pair: a text cut short holds whole characters.
QString leftWhole(QStringView text, qsizetype length);
// `text` when it has at most `length` code units; else as many of its words as fit in
// `length` - 1 with "…" after them (a first word longer than that cut as leftWhole cuts), the
// blanks and punctuation before the cut left out.
QString leftAtWord(QStringView text, qsizetype length);

}  // namespace tessellor

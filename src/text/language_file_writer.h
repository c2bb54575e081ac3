#pragma once

#include <QByteArray>

namespace tessellor {

// The built-in English texts as a language file (UTF-8 with a byte-order mark), one text line
// per index in index order. A text with blanks at either end, or one that would otherwise read
// differently, is written between two pilcrows; a text holding a line break cannot be written
// on one line and is left out (it keeps its English text in every language).
QByteArray englishLanguageFile();

}  // namespace tessellor

/*
 * Writes the built-in English texts as a language file whose lines are STR + index + " = " + text.
 */
#include "text/language_file_writer.h"

#include <QString>
#include <algorithm>

#include "base/text_trim.h"
#include "text/english_texts.h"
#include "text/language_file.h"

namespace tessellor {
namespace {

// A text needs the marks when trimControl would change it, when it already starts with a pilcrow,
// or when it holds "/#/".
bool needsPilcrows(const QString& text) {
    return trimControl(text) != text || text.startsWith(kPilcrow) || text.contains(u"/#/");
}

}  // namespace

QByteArray englishLanguageFile() {
    // A copy, so sorting leaves the shared static table untouched.
    std::vector<BuiltinText> texts = englishTexts();
    std::sort(texts.begin(), texts.end(), [](const BuiltinText& left, const BuiltinText& right) {
        return left.index < right.index;
    });
    QString file = QStringLiteral("\uFEFF");
    for (const BuiltinText& entry : texts) {
        const QString text = QString::fromUtf8(entry.utf8);
        if (text.contains(u'\n') || text.contains(u'\r'))
            continue;
        // For example, an entry {1108, " : "} gives the line "STR1108 = ¶ : ¶", which keeps its
        // blanks.
        const QString written = needsPilcrows(text) ? kPilcrow + text + kPilcrow : text;
        file += QStringLiteral("STR") + QString::number(entry.index) + QStringLiteral(" = ") +
                written + u'\n';
    }
    return file.toUtf8();
}

}  // namespace tessellor

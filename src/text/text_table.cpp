/*
 * Keeps every UI text in a vector of kSize strings, indexed by text number. resetToEnglish fills
 * each slot with one space and then writes the built-in English texts. overlay replaces only the
 * slots named by accepted STR lines, so texts a language file leaves out keep their English text,
 * or the space. overlayFile reads, decodes and splits a file before overlaying it, and rebuild
 * runs reset, lookup and overlay, falling back to English.lng. uiTexts returns the one
 * program-wide table.
 */
#include "text/text_table.h"

#include <QStringDecoder>

#include "base/file_read.h"
#include "base/integer_text.h"
#include "base/paths.h"
#include "base/text_position.h"
#include "base/text_trim.h"
#include "text/english_texts.h"
#include "text/language_file.h"

namespace tessellor {
namespace {

// One text line of a language file: "STR" index " =" text. Returns false for any other line.
bool parseTextLine(const QString& rawLine, int& index, QString& text) {
    // The line is trimmed first, so the STR test and the index field ignore whatever trimControl
    // strips from the ends.
    const QString line = trimControl(rawLine);
    if (!line.startsWith(u"STR"))
        return false;

    // The index field runs from the fourth character to the one two before "=": the character
    // just before "=" never belongs to it.
    const qsizetype equals = line.indexOf(u'=');
    // For "STR12 =Hi", equals is 6, so fieldLength is 2 and mid(3, 2) gives "12". For "STR="
    // equals is 3 and fieldLength is -1, so the line is rejected.
    const qsizetype fieldLength = equals - 4;
    if (equals < 0 || fieldLength <= 0)
        return false;
    const auto parsed = readInt32(trimControl(QStringView(line).mid(3, fieldLength)));
    // Indices outside 0 to kSize - 1 are dropped, so a language file never indexes texts_ out of
    // range.
    if (!parsed || *parsed < 0 || *parsed >= TextTable::kSize)
        return false;

    // A line with nothing after "=" is ignored rather than blanking its slot.
    text = trimControl(QStringView(line).mid(equals + 1));
    if (text.isEmpty())
        return false;
    // "/#/" starts a trailing note: "Hi /#/ note" yields "Hi". A line that holds only a note is
    // ignored.
    if (const qsizetype comment = text.indexOf(u"/#/"); comment >= 0) {
        text = trimControlRight(QStringView(text).left(comment));
        if (text.isEmpty())
            return false;
    }
    // One leading kPilcrow is removed and the text is cut at the next one. kPilcrow + "  hi  " +
    // kPilcrow therefore keeps "  hi  " with the spaces that trimming would have taken.
    if (text.startsWith(kPilcrow))
        text.remove(0, 1);
    if (const qsizetype mark = text.indexOf(kPilcrow); mark >= 0)
        text.truncate(mark);
    index = *parsed;
    return true;
}

// A language is a file name in the language folder, never a path leading out of it.
bool isPlainName(const QString& language) {
    // Rejecting separators and ".." keeps the lookup to file names inside the given folders.
    return !language.contains(u'/') && !language.contains(u'\\') &&
           !language.contains(QStringLiteral(".."));
}

}  // namespace

TextTable::TextTable() {
    resetToEnglish();
}

const QString& TextTable::text(int index) const {
    Q_ASSERT(index >= 0 && index < kSize);
    return texts_[static_cast<size_t>(index)];
}

void TextTable::resetToEnglish() {
    // The space goes in first, so an index with no built-in English text still returns a non-empty
    // string.
    texts_.assign(kSize, QStringLiteral(" "));
    for (const BuiltinText& entry : englishTexts()) {
        // entry.index is used unchecked, so each built-in index must lie in 0 to kSize - 1.
        texts_[static_cast<size_t>(entry.index)] = QString::fromUtf8(entry.utf8);
    }
}

void TextTable::overlay(const QStringList& lines) {
    // Only lines that parseTextLine accepts write a slot. When two lines share an index, the later
    // one wins.
    int index = 0;
    QString text;
    for (const QString& line : lines) {
        if (parseTextLine(line, index, text))
            texts_[static_cast<size_t>(index)] = text;
    }
}

bool TextTable::overlayFile(const QString& path) {
    QByteArray bytes;
    // On a failed read nothing is overlaid, so the table keeps its present texts.
    if (readWholeFile(path, kMaxLanguageFileSize, bytes).failed())
        return false;
    overlay(splitLines(decodeLanguageFile(bytes)));
    return true;
}

void TextTable::rebuild(const QStringList& languageFolders, QString& language) {
    // The reset comes first, so no text of the previous language survives into the new one.
    resetToEnglish();
    const auto fileOf = [&](const QString& name) {
        return findFileIn(languageFolders, name + QStringLiteral(".lng"));
    };
    // An unsafe name is rejected even when a file was found for it, and falls through to English.
    if (const QString file = fileOf(language); isPlainName(language) && !file.isEmpty()) {
        overlayFile(file);
        return;
    }
    // `language` is written back so the caller learns which language applies. Without an
    // English.lng, only the built-in texts remain.
    language = QStringLiteral("English");
    if (const QString file = fileOf(language); !file.isEmpty())
        overlayFile(file);
}

TextTable& uiTexts() {
    // A function-local static, built with the English texts on first use and shared after that.
    static TextTable table;
    return table;
}

QString decodeLanguageFile(const QByteArray& bytes) {
    // A byte-order mark chooses the decoder and is cut off before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return QStringDecoder(QStringDecoder::Utf8)(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE")) {
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    }
    if (isUtf8(bytes))
        return QString::fromUtf8(bytes);
    // The windows-1252 codec may be unavailable, and then Latin-1 decodes every byte.
    QStringDecoder windows1252("windows-1252");
    if (windows1252.isValid())
        return windows1252(bytes);
    return QString::fromLatin1(bytes);
}

QStringList splitLines(const QString& text) {
    QString normalised = text;
    // CR LF is replaced before a lone CR, so "a\r\nb" gives two lines, not three with an empty one
    // between.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return normalised.split(u'\n');
}

}  // namespace tessellor

#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tessellor {

// The UI text table: every text the program shows, by index. Built-in English texts, overlaid
// by a language file.
class TextTable {
  public:
    static constexpr int kSize = 5400;
    // Language files larger than this are not read: the built-in texts stay.
    static constexpr qint64 kMaxLanguageFileSize = 4 * 1024 * 1024;

    TextTable();

    const QString& text(int index) const;
    const QString& operator[](int index) const { return text(index); }

    // Back to the built-in English texts.
    void resetToEnglish();

    // Applies the text lines of a language file, in order.
    void overlay(const QStringList& lines);

    // Reads and applies a language file. False when it cannot be read (missing, too large, not
    // a regular file, unreadable); the table is then unchanged.
    bool overlayFile(const QString& path);

    // Rebuilds the whole table for `language` from the first of `languageFolders` that holds its
    // file. When no folder holds one, or the name holds a path separator or "..", `language`
    // becomes "English" and the first English.lng found is applied.
    void rebuild(const QStringList& languageFolders, QString& language);

  private:
    std::vector<QString> texts_;
};

// The program-wide table.
TextTable& uiTexts();

// Decodes a language file: byte-order marks for UTF-8 and UTF-16 LE/BE; without one, UTF-8
// when the bytes are valid UTF-8, else Windows-1252 (Latin-1 where that is not available).
QString decodeLanguageFile(const QByteArray& bytes);

// Splits text into lines at CR LF, LF and CR.
QStringList splitLines(const QString& text);

}  // namespace tessellor

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "text/message.h"

namespace tessellor::eds {

// A value of a section and the line it stands on (counted from 1). It points into the text of
// the IniSections it came from.
struct IniValue {
    QStringView text;
    int line = 0;
};

class IniSections;

// One "[name]" section and its "key=value" lines. Keys are found whatever their case.
class IniSection {
  public:
    QStringView name() const;
    int line() const { return line_; }
    std::optional<IniValue> value(QStringView key) const;

  private:
    friend class IniSections;
    friend IniSections readIniSections(QString text);

    const IniSections* file_ = nullptr;
    quint32 nameStart_ = 0;
    quint32 nameLength_ = 0;
    int line_ = 0;
    quint32 firstEntry_ = 0;
    quint32 entryCount_ = 0;
    // Where the section's entries, sorted by key, begin in IniSections::sortedEntries_; only
    // for a section of many keys, which is searched by halves rather than in turn.
    std::optional<quint32> sortedFirst_;
};

// What could not be read on one line of a device file.
struct LineProblem {
    int line = 0;
    Message message;  // begins with "line " and the number
};

// The problems of a file: the first kMaxKept of them, and how many more there were, so that a
// file of nothing but broken lines does not take memory without end.
class LineProblems {
  public:
    static constexpr size_t kMaxKept = 1000;

    // A new problem of `line` whose message goes on with `text`; the caller adds what follows.
    Message& add(int line, int text);
    void add(LineProblems&& other);
    // Sorted by line; those beyond kMaxKept counted among the omitted.
    std::vector<LineProblem> inLineOrder() &&;
    qsizetype omitted() const { return omitted_; }

  private:
    std::vector<LineProblem> kept_;
    qsizetype omitted_ = 0;
    Message dropped_;  // what add() gives once the list is full
};

// The sections of a device file in file order, and what could not be read, line by line.
// Names, keys and values are kept as places in the one text, so that the file costs little
// more than its text.
class IniSections {
  public:
    IniSections() = default;
    IniSections(IniSections&&) noexcept;
    IniSections& operator=(IniSections&&) noexcept;
    IniSections(const IniSections&) = delete;
    IniSections& operator=(const IniSections&) = delete;

    const std::vector<IniSection>& sections() const { return sections_; }
    LineProblems problems;

    // The section of `name`, whatever its case, or null.
    const IniSection* section(QStringView name) const;

  private:
    friend class IniSection;
    friend IniSections readIniSections(QString text);

    // One key=value line: places in the text.
    struct Entry {
        quint32 keyStart;
        quint32 keyLength;
        quint32 valueStart;
        quint32 valueLength;
        int line;
    };

    QStringView at(quint32 start, quint32 length) const {
        return QStringView(text_).mid(start, length);
    }
    QStringView key(quint32 entry) const {
        return at(entries_[entry].keyStart, entries_[entry].keyLength);
    }
    void relink();

    QString text_;
    std::vector<IniSection> sections_;
    std::vector<Entry> entries_;
    std::vector<quint32> sortedEntries_;   // of the sections of many keys, each run by key
    std::vector<quint32> sectionsByName_;  // positions in sections_, by name in any case
};

// The text of a device file: UTF-8 (a byte order mark dropped) when its bytes are UTF-8,
// else Windows-1252, the code page device makers' tools write.
QString deviceFileText(const QByteArray& bytes);

// Reads the sections of an INI text. Lines end with LF, CR LF or CR alone; Ctrl-Z characters
// at the end of the text, which old editors write there, are no line. Blank lines and lines
// beginning with ";" or "#" are comments, and so is what follows a ";" after a blank within a
// value. Blanks around names, keys and values are dropped. A line of another form, a key
// before the first section, a section or a key named twice is left out with a message that
// names its line.
IniSections readIniSections(QString text);

// A problem of `line` whose message goes on with `text`.
LineProblem lineProblem(int line, int text);

// A name or value as a problem quotes it: at most its first 100 characters, then "...", so that
// a problem repeated for many entries of one long value stays short.
QString quoted(QStringView text);

}  // namespace tessellor::eds

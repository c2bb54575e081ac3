#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

#include "text/message.h"

namespace tessellor::eds {

// A value of a section and the line it stands on (counted from 1).
struct IniValue {
    QString text;
    int line = 0;
};

// One "[name]" section and its "key=value" lines. Keys are found whatever their case.
struct IniSection {
    QString name;
    int line = 0;
    QHash<QString, IniValue> values;  // by key in lower case

    const IniValue* value(QStringView key) const;
};

// What could not be read on one line of a device file.
struct LineProblem {
    int line = 0;
    Message message;  // begins with "line " and the number
};

// The sections of a device file in file order, and what could not be read, line by line.
struct IniSections {
    std::vector<IniSection> sections;
    std::vector<LineProblem> problems;

    // The section of `name`, whatever its case, or null.
    const IniSection* section(QStringView name) const;

  private:
    friend IniSections readIniSections(const QString& text);
    QHash<QString, size_t> byName_;  // lower-case name -> position in `sections`
};

// The text of a device file: UTF-8 (a byte order mark dropped) when its bytes are UTF-8,
// else Windows-1252, the code page device makers' tools write.
QString deviceFileText(const QByteArray& bytes);

// Reads the sections of an INI text. Blank lines and lines beginning with ";" or "#" are
// comments. Blanks around names, keys and values are dropped. A line of another form, a key
// before the first section, a section or a key named twice is left out with a message that
// names its line.
IniSections readIniSections(const QString& text);

// A problem of `line` whose message goes on with `text`.
LineProblem lineProblem(int line, int text);

}  // namespace tessellor::eds

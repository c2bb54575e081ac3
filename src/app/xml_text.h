#pragma once

#include <QString>

#include "text/message.h"

// Which text an XML file can carry.
namespace tessellor::xml {

// True when an XML file can carry every character of `text`. Control characters other than tab
// and the line ends, U+FFFE, U+FFFF and half a surrogate pair cannot stand in the file, not
// even as character references: a file holding one is not read back.
bool fitsXml(const QString& text);

// `text` without the characters that an XML file cannot carry; those are appended to
// `leftOut` when it is given.
QString storableText(const QString& text, QString* leftOut = nullptr);

// "Characters that a project file cannot hold were left out: U+000B, U+0001", naming each
// character of `leftOut` once.
Message leftOutCharacters(const QString& leftOut);

}  // namespace tessellor::xml

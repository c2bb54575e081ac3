#pragma once

#include <QByteArray>

#include "text/result.h"

namespace tessellor::xml {

// No file the program reads nests its elements half as deep; a deeper file is refused at once.
inline constexpr int kMaxDepth = 32;

// Checks that the bytes are one well-formed XML document (namespaces included) before a tree
// is built from them: one root element, every tag closed, no repeated attribute, characters
// in the declared encoding (UTF-8 when none is declared). Entities are never declared: a file
// that declares one is refused, so no reference reaches outside the file or expands. A failure
// holds the line and column where the document is not sound and why ("line 3, column 7 : ...").
Status checkWellFormed(const QByteArray& bytes);

// "line 3, column 7 : " + the reason.
Message errorAt(qint64 line, qint64 column, const Message& reason);

}  // namespace tessellor::xml

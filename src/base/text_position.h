#pragma once

#include <QByteArray>
#include <optional>

namespace tessellor {

// A place in a text file, line and column both counted from 1.
struct TextPosition {
    qint64 line = 1;
    qint64 column = 1;
};

// True when all the bytes are UTF-8.
bool isUtf8(QByteArrayView bytes);

// The place of byte `offset`, its column counted in bytes.
TextPosition positionOfByte(const QByteArray& bytes, qsizetype offset);

// The place where the first byte sequence that is not UTF-8 begins, its column counted in
// characters; nothing when all the bytes are UTF-8.
std::optional<TextPosition> firstNonUtf8(const QByteArray& bytes);

}  // namespace tessellor

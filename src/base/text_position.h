#pragma once

#include <QByteArray>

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

}  // namespace tessellor

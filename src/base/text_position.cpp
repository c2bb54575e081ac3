/*
 * Checks bytes for valid UTF-8 and turns a byte offset into a line and byte column.
 */
#include "base/text_position.h"

#include <QStringDecoder>

namespace tessellor {

bool isUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

TextPosition positionOfByte(const QByteArray& bytes, qsizetype offset) {
    // The offset is clamped to 0 through the size, so any offset gives a position.
    const QByteArrayView before = QByteArrayView(bytes).first(qBound(0, offset, bytes.size()));
    const qsizetype lastBreak = before.lastIndexOf('\n');
    return {before.count('\n') + 1, before.size() - lastBreak};
}

}  // namespace tessellor

#include "base/text_position.h"

#include <QStringDecoder>

namespace tessellor {
namespace {

constexpr qsizetype kChunk = 4096;

// The start of the line holding the first sequence that is not UTF-8; the bytes hold one.
qsizetype startOfFailingLine(QByteArrayView bytes, qint64& line) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype newline = bytes.indexOf('\n', start);
        const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
        if (!isUtf8(bytes.sliced(start, end - start)))
            return start;
        start = end;
        ++line;
    }
}

}  // namespace

bool isUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

TextPosition positionOfByte(const QByteArray& bytes, qsizetype offset) {
    const QByteArrayView before = QByteArrayView(bytes).first(qBound(0, offset, bytes.size()));
    const qsizetype lastBreak = before.lastIndexOf('\n');
    return {before.count('\n') + 1, before.size() - lastBreak};
}

std::optional<TextPosition> firstNonUtf8(const QByteArray& bytes) {
    if (isUtf8(bytes))
        return std::nullopt;
    TextPosition position;
    const QByteArrayView line =
        QByteArrayView(bytes).sliced(startOfFailingLine(bytes, position.line));
    // The failing chunk of the line first, then its bytes one by one: a line may be the whole
    // file, as in files written without line breaks.
    QStringDecoder decoder(QStringDecoder::Utf8);
    qsizetype chunkStart = 0;
    for (; chunkStart + kChunk < line.size(); chunkStart += kChunk) {
        const QString decoded = decoder(line.sliced(chunkStart, kChunk));
        if (decoder.hasError())
            break;
    }
    decoder = QStringDecoder(QStringDecoder::Utf8);
    QString decoded = decoder(line.first(chunkStart));
    for (qsizetype index = chunkStart; index < line.size(); ++index) {
        const QString piece = decoder(line.sliced(index, 1));
        if (decoder.hasError())
            break;
        decoded += piece;
    }
    position.column = decoded.size() + 1;
    return position;
}

}  // namespace tessellor

/*
 * Converts between rows of cells and tab-separated text. Writing quotes a cell only when it has
 * to. Reading walks the text once and treats a quote as opening a quoted cell only at the start of
 * a cell, and only when readQuoted finds a proper closing quote; otherwise the quote is kept as an
 * ordinary character.
 */
#include "editors/tab_separated.h"

namespace tessellor {
namespace {

constexpr QChar kTab = u'\t';
constexpr QChar kQuote = u'"';

bool isLineBreak(QChar character) {
    return character == u'\n' || character == u'\r';
}

QString quoted(const QString& cell) {
    // A quote inside a cell needs no quoting, because the reader only looks for quotes at a cell's
    // start. So a"b is written as it is, while "x becomes """x".
    const bool needsQuotes = cell.startsWith(kQuote) || cell.contains(kTab) ||
                             cell.contains(u'\n') || cell.contains(u'\r');
    if (!needsQuotes)
        return cell;
    QString doubled = cell;
    doubled.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + doubled + kQuote;
}

// Reads the quoted cell that begins at `text[start]`. Returns the position after its closing
// quote, or -1 when the cell is no quoted cell (no closing quote before a tab, a line break or
// the end): then the quote is an ordinary character.
qsizetype readQuoted(const QString& text, qsizetype start, QString& cell) {
    QString content;
    qsizetype at = start + 1;
    while (at < text.size()) {
        if (text[at] != kQuote) {
            content += text[at++];
        } else if (at + 1 < text.size() && text[at + 1] == kQuote) {
            content += kQuote;
            at += 2;
        } else {
            ++at;
            // The closing quote must end the cell. In "ab"c it does not, so -1 is returned and the
            // reader keeps the whole cell as typed.
            if (at < text.size() && text[at] != kTab && !isLineBreak(text[at]))
                return -1;
            cell = content;
            return at;
        }
    }
    return -1;
}

}  // namespace

QString toTabSeparated(const QList<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row)
            cells << quoted(cell);
        lines << cells.join(kTab);
    }
    return lines.join(u'\n');
}

QList<QStringList> fromTabSeparated(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool cellStarted = false;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar character = text[at];
        // cellStarted stops a quote that follows other characters of the cell from opening a
        // quoted cell.
        if (!cellStarted && character == kQuote) {
            if (const qsizetype after = readQuoted(text, at, cell); after >= 0) {
                cellStarted = true;
                at = after;
                // After a quoted cell, at points at the following tab or line break, which the
                // next pass handles.
                continue;
            }
        }
        if (character == kTab) {
            row << cell;
            cell.clear();
            cellStarted = false;
        } else if (isLineBreak(character)) {
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
            cellStarted = false;
            if (character == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
                ++at;
        } else {
            cell += character;
            cellStarted = true;
        }
        ++at;
    }
    // A trailing line break leaves nothing started and the row empty, so no empty row is added. A
    // trailing tab does add a cell: "a\t" gives one row holding a and an empty cell.
    if (cellStarted || !row.isEmpty()) {
        row << cell;
        rows << row;
    }
    return rows;
}

}  // namespace tessellor

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessellor {

// Cells as spreadsheets exchange them through the clipboard: cells separated by tabs, rows by
// line breaks. A cell that holds a tab, a line break or begins with a quote is quoted, its
// quotes doubled.
QString toTabSeparated(const QList<QStringList>& rows);

// The rows of cells of `text`. Line breaks may be "\n", "\r\n" or "\r"; a final line break
// ends the last row rather than opening an empty one.
QList<QStringList> fromTabSeparated(const QString& text);

}  // namespace tessellor

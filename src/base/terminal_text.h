#pragma once

#include <QString>
#include <QStringView>

namespace tessellor {

// A text read from a file as a terminal may show it: its control characters (C0, DEL and C1,
// such as ESC or U+009B) written as "\x1b", so that what a file holds cannot drive the
// terminal.
QString terminalSafe(QStringView text);

}  // namespace tessellor

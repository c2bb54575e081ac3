#pragma once

#include <QString>

namespace tessellor {

// `text` with its control characters (C0, DEL and C1) written as "\x1b", so that what a file
// holds cannot drive the terminal it is shown on.
QString terminalSafe(const QString& text);

}  // namespace tessellor

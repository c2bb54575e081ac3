#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tessellor::ui {

// What the desktop program prints and ends with, before it opens any display: the usage for
// --help (or -h) and the version for --version, wherever they stand on the command line.
// Nothing for any other command line, which starts the window (Qt's own options included).
std::optional<QString> terminalAnswer(const QStringList& arguments);

}  // namespace tessellor::ui

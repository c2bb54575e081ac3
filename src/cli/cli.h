#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessellor::cli {

enum ExitStatus { kSuccess = 0, kFailure = 1, kUsage = 2 };

// Runs one command line (without the program name). Results go to `out`, messages to `err`.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace tessellor::cli

#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "project/project_store.h"

namespace tessellor::cli {

enum ExitStatus { kSuccess = 0, kFailure = 1, kUsage = 2 };

// Runs one command line (without the program name). Results go to `out`, messages to `err`.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

// True when `command` writes the file named by its operand `operand` (0 for the first).
bool writesOperand(const QString& command, int operand);

// Shows the usage on `err`; returns kUsage.
int usageError(QTextStream& err);

// The files of the project in `folder`; nothing, with the message on `err`, when the folder
// does not exist or holds none of the project files.
std::optional<ProjectFiles> existingProject(const QString& folder, QTextStream& err);

}  // namespace tessellor::cli

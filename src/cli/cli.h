#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "project/project_store.h"
#include "text/message.h"

namespace tessellor::cli {

enum ExitStatus { kSuccess = 0, kFailure = 1, kUsage = 2 };

// Runs one command line (without the program name). Results go to `out`, messages to `err`.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

// True when the argument after `before` (the command line so far, the command first) names a
// file the command writes.
bool namesWrittenFile(const QStringList& before);

// Shows on `err` what is wrong with the command line, then the usage; returns kUsage.
int usageError(QTextStream& err, const Message& reason);

// The files of the project in `folder`; nothing, with the message on `err`, when the folder
// does not exist or holds none of the project files.
std::optional<ProjectFiles> existingProject(const QString& folder, QTextStream& err);

}  // namespace tessellor::cli

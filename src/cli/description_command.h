#pragma once

#include <QStringList>
#include <QTextStream>
#include <functional>

#include "descriptions/description_file.h"
#include "project/project_store.h"

namespace tessellor::cli {

// Runs a description command on operands PROJECT_DIR OUTPUT: generates from the project's
// files and writes OUTPUT whole, or its bytes to standard output when OUTPUT is "-". Returns
// the exit status; messages go to `err`.
int writeDescription(const QStringList& operands, QTextStream& err,
                     const std::function<Generated(const ProjectFiles&)>& generate);

}  // namespace tessellor::cli

#pragma once

#include <QStringList>
#include <QTextStream>

#include "cli/cli.h"

namespace tessellor::testing {

struct CliResult {
    int status = -1;
    QString out;
    QString err;
};

// Runs tessellor-cli in-process with `arguments` (without the program name).
inline CliResult runCli(const QStringList& arguments) {
    CliResult result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.status = cli::run(arguments, out, err);
    return result;
}

}  // namespace tessellor::testing

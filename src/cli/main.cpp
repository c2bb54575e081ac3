#include <QCoreApplication>
#include <QTextStream>

#include "cli/arguments.h"
#include "cli/cli.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QByteArrayList raw;
    for (int index = 1; index < argc; ++index)
        raw << QByteArray(argv[index]);
    const std::optional<QStringList> arguments = tessellor::cli::fileNameArguments(raw, err);
    if (!arguments)
        return tessellor::cli::kUsage;
    return tessellor::cli::run(*arguments, out, err);
}

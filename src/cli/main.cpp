#include <QCoreApplication>
#include <QIODevice>
#include <QTextStream>

#include "cli/arguments.h"
#include "cli/cli.h"
#include "text/file_messages.h"

namespace {

// The command's status once its results have reached standard output; a failure, with the
// system's reason, when they could not be written there (a full disk, a closed pipe).
int afterOutput(int status, QTextStream& out, QTextStream& err) {
    out.flush();
    if (out.status() == QTextStream::Ok)
        return status;
    err << tessellor::unwritableFileMessage(QStringLiteral("-"), out.device()->errorString())
               .render()
        << Qt::endl;
    return tessellor::cli::kFailure;
}

// Runs the command with its output held back, so that the paths standing in for names given
// as raw bytes can be shown as those names; then gives the written files their names.
int runWithRawNames(const QStringList& arguments, tessellor::cli::RawNames& names, QTextStream& out,
                    QTextStream& err) {
    QString heldOut;
    QString heldErr;
    QTextStream outBuffer(&heldOut);
    QTextStream errBuffer(&heldErr);
    int status = tessellor::cli::run(arguments, outBuffer, errBuffer);
    if (status == tessellor::cli::kSuccess) {
        if (const tessellor::Status named = names.finish(); !named) {
            errBuffer << named.error().render() << Qt::endl;
            status = tessellor::cli::kFailure;
        }
    }
    outBuffer.flush();
    errBuffer.flush();
    out << names.shown(heldOut);
    err << names.shown(heldErr);
    return afterOutput(status, out, err);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QByteArrayList raw;
    for (int index = 1; index < argc; ++index)
        raw << QByteArray(argv[index]);
    tessellor::cli::RawNames names;
    const std::optional<QStringList> arguments = tessellor::cli::fileNameArguments(raw, names, err);
    if (!arguments)
        return tessellor::cli::kFailure;
    if (names.isEmpty())
        return afterOutput(tessellor::cli::run(*arguments, out, err), out, err);
    return runWithRawNames(*arguments, names, out, err);
}

/*
 * Decodes each command-line argument as a file name. An argument whose bytes the decoding does not
 * give back is handed to `names` for writing or reading, depending on the arguments before it.
 */
#include "cli/arguments.h"

#include <QFile>

#include "cli/cli.h"

namespace tessellor::cli {

std::optional<QStringList> fileNameArguments(const QByteArrayList& raw, RawNames& names,
                                             QTextStream& err) {
    QStringList arguments;
    for (qsizetype index = 0; index < raw.size(); ++index) {
        const QByteArray& bytes = raw[index];
        const QString decoded = QFile::decodeName(bytes);
        // The first entry is always taken as decoded. Any other one is taken as decoded when
        // encoding it again gives back the same bytes.
        if (index == 0 || QFile::encodeName(decoded) == bytes) {
            arguments << decoded;
            continue;
        }
        const Result<QString> reached =
            namesWrittenFile(arguments) ? names.forWriting(bytes) : names.forReading(bytes);
        if (!reached) {
            // The first operand that cannot be reached ends the whole decoding.
            err << reached.error().render() << Qt::endl;
            return std::nullopt;
        }
        arguments << *reached;
    }
    return arguments;
}

}  // namespace tessellor::cli

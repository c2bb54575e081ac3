#include "cli/arguments.h"

#include <QFile>

#include "text/message.h"
#include "text/text_indices.h"

namespace tessellor::cli {

std::optional<QStringList> fileNameArguments(const QByteArrayList& raw, QTextStream& err) {
    QStringList arguments;
    for (const QByteArray& bytes : raw) {
        const QString decoded = QFile::decodeName(bytes);
        if (QFile::encodeName(decoded) != bytes) {
            err << Message(texts::kUnusableName).value(decoded).render() << Qt::endl;
            return std::nullopt;
        }
        arguments << decoded;
    }
    return arguments;
}

}  // namespace tessellor::cli

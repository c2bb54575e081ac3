#include "cli/description_command.h"

#include <QDir>
#include <QFileInfo>

#include "cli/cli.h"
#include "descriptions/description_texts.h"

namespace tessellor::cli {

int writeDescription(const QStringList& operands, QTextStream& err,
                     const std::function<Generated(const ProjectFiles&)>& generate) {
    const QString& projectFolder = operands[0];
    const Status written =
        QFileInfo(projectFolder).isDir()
            ? writeGenerated(operands[1], generate(projectFilesIn(projectFolder)))
            : Message(texts::kNoProjectFolder).value(QDir::toNativeSeparators(projectFolder));
    if (written)
        return kSuccess;
    err << written.error().render() << Qt::endl;
    return kFailure;
}

}  // namespace tessellor::cli

#include "cli/build_image.h"

#include <QDir>
#include <QFileInfo>

#include "cli/cli.h"
#include "image/image_builder.h"
#include "image/image_texts.h"

namespace tessellor::cli {

int buildImage(const QStringList& operands, QTextStream& /*out*/, QTextStream& err) {
    const QString& folder = operands.at(0);
    if (!QFileInfo(folder).isDir()) {
        err << Message(texts::kProjectFolderMissing)
                   .value(QDir::toNativeSeparators(folder))
                   .render()
            << Qt::endl;
        return kFailure;
    }
    const ProjectFiles files = projectFilesIn(folder);
    const Result<image::DeviceImage> built = image::Build_Image(files);
    const Message error = built ? image::Write_Image_Files(files, *built) : built.error();
    if (!error.isEmpty()) {
        err << error.render() << Qt::endl;
        return kFailure;
    }
    return kSuccess;
}

}  // namespace tessellor::cli

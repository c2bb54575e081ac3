/*
 * Checks the project folder, builds the device image, and writes its files, reporting the first
 * failure on `err`.
 */
#include "cli/build_image.h"

#include "cli/cli.h"
#include "image/image_builder.h"

namespace tessellor::cli {

int buildImage(const QStringList& operands, QTextStream& /*out*/, QTextStream& err) {
    const std::optional<ProjectFiles> project = existingProject(operands.at(0), err);
    if (!project)
        return kFailure;
    const ProjectFiles& files = *project;
    const Result<image::DeviceImage> built = image::Build_Image(files);
    // A failed build becomes the Status, so it is reported the same way as a write failure, and
    // nothing is written.
    const Status written = built ? image::Write_Image_Files(files, *built) : built.error();
    if (!written) {
        err << written.error().render() << Qt::endl;
        return kFailure;
    }
    return kSuccess;
}

}  // namespace tessellor::cli

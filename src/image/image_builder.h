#pragma once

#include <QByteArray>

#include "project/project_store.h"
#include "text/message.h"
#include "text/result.h"

namespace tessellor::image {

// The two files of the device image: the parameter block (bank1.bin, 2048 bytes) and the table
// region (bank2.bin: the CANopen tables, then the EtherCAT section).
struct DeviceImage {
    QByteArray parameterBlock;
    QByteArray tableRegion;
};

// Compiles the project files afresh, starting from the built-in defaults; touches no file.
// A project the image cannot represent exactly, or a file that cannot be read, stops the
// build with a message that says which file and section.
Result<DeviceImage> Build_Image(const ProjectFiles& files);

// Writes bank1.bin and bank2.bin as a pair, creating the bin folder when missing: a reader or a
// killed run finds both files old or both new. A bin folder or image file that is a symbolic
// link is refused. A failure holds the message naming the path that could not be written.
Status Write_Image_Files(const ProjectFiles& files, const DeviceImage& image);

// The first step of an update: the image built afresh and written as its two files. A build
// that stops ends the update; a write that fails does not, since the firmware alone can still
// be updated.
struct UpdateImage {
    bool proceed = false;
    Status written;  // the files written, else why the build stopped or the write failed
};
UpdateImage Build_Update_Image(const ProjectFiles& files);

}  // namespace tessellor::image

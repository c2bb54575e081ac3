/*
 * Builds the two files of the device image and writes them. Build_Image feeds ParGen.xml to the
 * parameter block and the EtherCAT section, stores the table addresses, compiles the CANopen
 * tables and the section, stores counts and the block sum, then serializes the table region;
 * Build_Update_Image runs the build and the write in turn.
 */
#include "image/image_builder.h"

#include <QFileInfo>

#include "app/files_together.h"
#include "app/xml_file.h"
#include "base/file_read.h"
#include "image/canopen_tables.h"
#include "image/ethercat_section.h"
#include "image/image_texts.h"
#include "image/parameter_block.h"
#include "project/row_file.h"
#include "text/text_indices.h"

namespace tessellor::image {

Result<DeviceImage> Build_Image(const ProjectFiles& files) {
    ParameterBlock block;
    EtherCatSection section;
    CanOpenTables tables;

    if (isPresent(files.parGen)) {
        pugi::xml_document document;
        if (const Status loaded = xml::load(files.parGen, document); !loaded)
            return unreadableFileMessage(files.parGen, loaded.error());
        const pugi::xml_node root = xml::root(document);
        block.readParGen(root);
        if (const Status read = section.readParGen(root, files.parGen); !read)
            return read.error();
    }
    // Addresses depend only on capacities, so they are stored before any table is compiled.
    block.storeTableAddresses(CanOpenTables::deviceAddresses(), kEtherCatSectionAddress);
    if (const Status compiled = tables.compile(files); !compiled)
        return compiled.error();
    block.storeTableCounts(tables.counts());
    if (const Status compiled = section.compile(files, kEtherCatSectionAddress); !compiled)
        return compiled.error();
    // Stored last, after every other store into the block.
    block.storeBlockSum();

    DeviceImage image{block.bytes(), {}};
    image.tableRegion.reserve(kTableRegionCapacity);
    // CANopen tables first, then the section, the region order both classes lay out.
    tables.serialize(image.tableRegion);
    section.serialize(image.tableRegion);
    return image;
}

Status Write_Image_Files(const ProjectFiles& files, const DeviceImage& image) {
    const QFileInfo bank1(files.bank1);
    const QFileInfo bank2(files.bank2);
    // Both files go into bank1's folder, each under its own file name.
    return writeFilesTogether(bank1.absolutePath(), {{bank1.fileName(), image.parameterBlock},
                                                     {bank2.fileName(), image.tableRegion}});
}

UpdateImage Build_Update_Image(const ProjectFiles& files) {
    const Result<DeviceImage> built = Build_Image(files);
    if (!built)
        return {false, built.error()};
    // The update proceeds even when the write fails; written then carries the write error.
    return {true, Write_Image_Files(files, *built)};
}

}  // namespace tessellor::image

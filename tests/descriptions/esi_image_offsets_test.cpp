/*
 * Cross-checks two generators that read the same project: the ESI description and the device image
 * must agree on the bit where each enabled variable starts. fill drives an EtherCatVariableEditor
 * much as a user would, the editor's bytes become EtherCAT_Slave.xml, and both image::Build_Image
 * and generateEsi read that project. esiBitOffsets sums BitLen over one direction's PDO entries,
 * imageBitOffsets reads each record's start from the image's table region, and the two lists must
 * be equal. Transmit PDOs pair with the slave-to-master direction, receive PDOs with
 * master-to-slave.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "descriptions/esi_writer.h"
#include "editors/ethercat_variable_editor.h"
#include "image/image_builder.h"
#include "support/project_folder.h"
#include "support/scripted_messenger.h"

namespace tessellor {
namespace {

using testing::ProjectFolder;
using Editor = EtherCatVariableEditor;

// "Type" or "Type:Length"; a leading "-" disables the row.
using Variables = std::vector<const char*>;

// Table rows are numbered from 1. A leading "-" clears the Enable box and is stripped before the
// type is read, so "-String:5" is a disabled String of length 5.
void fill(Editor& editor, int direction, const Variables& variables) {
    Table& table = editor.table(direction);
    for (int row = 1; row <= static_cast<int>(variables.size()); ++row) {
        QString described = QString::fromLatin1(variables[static_cast<size_t>(row - 1)]);
        table.setChecked(row, Editor::kEnable, !described.startsWith(u'-'));
        if (described.startsWith(u'-'))
            described.remove(0, 1);
        const QStringList parts = described.split(u':');
        table.setText(row, Editor::kType, parts[0]);
        // Each edit is reported through cellChanged: the type right after it is set, and the
        // length after the length and name are written.
        editor.cellChanged(direction, row, Editor::kType);
        if (parts.size() > 1)
            table.setText(row, Editor::kLength, parts[1]);
        table.setText(row, Editor::kName, QStringLiteral("v%1").arg(row));
        editor.cellChanged(direction, row, Editor::kLength);
    }
}

// The bit offset of every variable entry of the direction's PDOs, padding entries included in
// the count but not listed.
std::vector<int> esiBitOffsets(const pugi::xml_node device, const char* pdoElement) {
    std::vector<int> offsets;
    int offset = 0;
    // The offset runs on across all PDOs of the direction in document order, so a second PDO's
    // first entry continues from where the first PDO ended.
    for (const pugi::xml_node pdo : device.children(pdoElement)) {
        for (const pugi::xml_node entry : pdo.children("Entry")) {
            // Entries with Index #x0 are padding: their BitLen advances the offset, but they get
            // no list item.
            if (std::string_view(entry.child_value("Index")) != "#x0")
                offsets.push_back(offset);
            offset += entry.child("BitLen").text().as_int();
        }
    }
    return offsets;
}

// Position * 8 + BitStart of the enabled records of a direction.
std::vector<int> imageBitOffsets(const QByteArray& region, int direction) {
    // As read here: a 16-bit little-endian record count per direction at section + 28 + 2 ×
    // direction, then 32-byte records starting at a direction-dependent point, each with a start
    // bit at +3 and a 24-bit little-endian byte position at +4.
    const qsizetype section = 0xE000;
    const qsizetype records = section + (direction == Editor::kSlaveToMaster ? 40 : 8232);
    const auto byte = [&](qsizetype at) { return static_cast<std::uint8_t>(region.at(at)); };
    std::vector<int> offsets;
    const int count = byte(section + 28 + 2 * direction) | byte(section + 29 + 2 * direction) << 8;
    for (int k = 0; k < count; ++k) {
        const qsizetype at = records + 32 * k;
        const int position = byte(at + 4) | byte(at + 5) << 8 | byte(at + 6) << 16;
        // For example, position 2 with start bit 3 gives 8 × 2 + 3 = 19.
        offsets.push_back(8 * position + byte(at + 3));
    }
    return offsets;
}

// Every variable starts in the ESI's process data where the device image places it.
TEST(EsiAndImage, EntryOffsetsMatchPositionsAndStartBits) {
    // Bit runs that end inside a byte, strings, arrays and disabled rows exercise the padding; the
    // last case has more than 16 variables per direction, so each direction spans two PDOs.
    const struct {
        const char* name;
        Variables inputs;
        Variables outputs;
    } cases[] = {
        {"bools and fixed types",
         {"Bool", "Bool", "Int16", "Bool", "UInt32", "Float32", "Bool"},
         {"Int8", "Bool", "Int32", "UInt16"}},
        {"strings", {"String:10", "Bool", "String:1", "Int8"}, {"Bool", "String:4", "String:255"}},
        {"arrays and bit runs across bytes",
         {"Array:3", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool",
          "Array:1", "String:4"},
         {"Array:255", "Bool", "Array:2"}},
        {"disabled rows",
         {"Bool", "-Bool", "Bool", "-String:5", "Int8", "-Int32", "Bool"},
         {"-Bool", "Array:2", "-Bool", "Bool"}},
        {"two PDOs",
         {"Int8", "Int8", "Int8", "Int8", "Int8", "Int8", "Int8", "Int8", "Int8", "Int8", "Int8",
          "Int8", "Int8", "Int8", "Bool", "Bool", "Bool", "String:2", "Bool"},
         {"String:3", "String:3", "String:3", "String:3", "String:3", "String:3", "String:3",
          "String:3", "String:3", "String:3", "String:3", "String:3", "String:3", "String:3",
          "String:3", "String:3", "Bool", "UInt8"}},
    };
    for (const auto& c : cases) {
        ProjectFolder project;
        testing::ScriptedMessenger messenger;
        Editor editor;
        editor.show(project.files(), messenger);
        fill(editor, Editor::kSlaveToMaster, c.inputs);
        fill(editor, Editor::kMasterToSlave, c.outputs);
        project.write("EtherCAT_Slave.xml", editor.fileBytes());

        const auto image = image::Build_Image(project.files());
        ASSERT_TRUE(image) << c.name << ": " << image.error().render().toStdString();
        const Generated esi = generateEsi(project.files());
        ASSERT_TRUE(esi) << c.name << ": " << esi.error().render().toStdString();
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(esi->constData(), esi->size())) << c.name;
        const pugi::xml_node device =
            document.child("EtherCATInfo").child("Descriptions").child("Devices").child("Device");

        // Transmit PDOs are compared with the slave-to-master records and receive PDOs with the
        // master-to-slave ones.
        EXPECT_EQ(esiBitOffsets(device, "TxPdo"),
                  imageBitOffsets(image->tableRegion, Editor::kSlaveToMaster))
            << c.name;
        EXPECT_EQ(esiBitOffsets(device, "RxPdo"),
                  imageBitOffsets(image->tableRegion, Editor::kMasterToSlave))
            << c.name;
    }
}

}  // namespace
}  // namespace tessellor

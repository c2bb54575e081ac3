/*
 * Checks the EtherCAT part of the table region, which starts at kSection. It holds a 40-byte
 * header, two tables of 256 records of 32 bytes for the Slave To Master and Master To Slave
 * variables, group address tables and group counts, and then a string area of names, group names
 * and initial values that grows the region. Tests write EtherCAT_Slave.xml,
 * EtherCAT_Slave_Group.xml or ParGen.xml, build, and read fields back through record and field.
 * Record addresses are kBase plus the offset from the section's start. The remaining tests expect
 * a refusal whose end names the section, the row and the value.
 */
#include "image/image_test_support.h"
#include "support/own_version.h"

namespace tessellor::image::testing {
namespace {

// The Master To Slave table starts 256 records (8192 bytes) after the Slave To Master one.
constexpr qsizetype kRecords[] = {kSection + 40, kSection + 8232};
// Follows both record tables: 16 four-byte group name addresses per direction, the second list at
// +64, then the two named-group counts at section offset 16552.
constexpr qsizetype kGroupTables = kSection + 16424;
// The string area begins right after the 16557-byte fixed part, so its first byte has address
// kBase + 16557.
constexpr qsizetype kStrings = kSection + 16557;
// Empty names point at the zero byte just before the string area, the last byte of the fixed part,
// so they take no room of their own.
constexpr std::uint32_t kEmptyNameAddress = kBase + 16556;

// Both direction sections are always written, even when one is empty.
QByteArray variablesFile(const QByteArray& slaveToMaster, const QByteArray& masterToSlave = {}) {
    return "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + slaveToMaster +
           "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>" + masterToSlave +
           "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>" +
           tessellor::testing::kVersionComment;
}

// Group rows of both directions go into the Slave_to_Master and Master_to_Slave sections.
QByteArray groupsFile(const QByteArray& slaveToMaster, const QByteArray& masterToSlave = {}) {
    return "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>" + slaveToMaster +
           "</Slave_to_Master><Master_to_Slave>" + masterToSlave +
           "</Master_to_Slave></PROFINET_Master_to_Modbus_TCP_Master>";
}

// Position and BitStart are fixed at 0. Enable defaults to Y and Length to 1, so tests pass only
// what they vary.
QByteArray variable(const char* type, const QByteArray& name, const QByteArray& initialValue = {},
                    const char* enable = "Y", const char* length = "1") {
    return QByteArray(R"(<row Enable=")") + enable + R"(" Type=")" + type + R"(" Length=")" +
           length + R"(" Name=")" + name + R"(" InitValue=")" + initialValue +
           R"(" Position="0" BitStart="0" Group="" Mnemonic=""/>)";
}

QByteArray group(const char* name, int count) {
    return QByteArray(R"(<row Group_Name=")") + name + R"(" Num_Variables=")" +
           QByteArray::number(count) + R"(" Mnemonic=""/>)";
}

// The k-th record of a direction, counted from 0.
QByteArray record(const DeviceImage& image, int direction, int k) {
    return image.tableRegion.mid(kRecords[direction] + 32 * k, 32);
}

// Reads a 4-byte little-endian field at a byte offset inside the k-th record of a direction.
std::uint32_t field(const DeviceImage& image, int direction, int k, int offset) {
    return static_cast<std::uint32_t>(
        value(image.tableRegion, kRecords[direction] + 32 * k + offset, 4));
}

enum { kSlaveToMaster, kMasterToSlave };
// Byte offsets of four 4-byte record fields: group index, initial value address, name length and
// name address.
enum { kGroup = 16, kInitialValue = 20, kNameLength = 24, kNameAddress = 28 };

TEST(EtherCatSection, EmptyProjectWritesTheFixedPartOnly) {
    ProjectFolder project;
    const QByteArray section = build(project).tableRegion.mid(kSection);
    ASSERT_EQ(section.size(), 16557);
    // With no ParGen file, the header's first 20 bytes are zero, and so are the variable counts at
    // byte 28.
    EXPECT_EQ(section.left(40),
              QByteArray(20, '\0') + hex("28200900 00000000 0000 0000") + hex("28E00800 28000900"));
    // A vacant record has group 0xFFFFFFFF, meaning no group, and zeros elsewhere; records 0 and
    // 255 are the first and last.
    const QByteArray vacant = QByteArray(16, '\0') + hex("FFFFFFFF") + QByteArray(12, '\0');
    for (int k : {0, 255})
        EXPECT_EQ(section.mid(40 + 32 * k, 32), vacant);
    // 133 bytes of group tables and counts, all zero when there are no groups.
    EXPECT_EQ(section.mid(16424), QByteArray(133, '\0'));
}

TEST(EtherCatSection, SpeedExample) {
    ProjectFolder project;
    project.write("EtherCAT_Slave.xml", variablesFile(variable("Int16", "Speed", "300")));
    const DeviceImage image = build(project);
    const QByteArray section = image.tableRegion.mid(kSection);

    // 16557 + 6 for Speed and its zero byte + 2 for the Int16 initial value = 16565.
    EXPECT_EQ(section.size(), 16565);
    EXPECT_EQ(value(section, 28, 4), 1u);  // one Slave To Master variable, none the other way
    // Int16 is type code 3 with size 2. The initial value sits at B3200900, six bytes after the
    // name at AD200900, and the name length is 5.
    EXPECT_EQ(
        record(image, kSlaveToMaster, 0),
        hex("03 02 01 00 00000000 00000000 00000000 FFFFFFFF") + hex("B3200900 05000000 AD200900"));
    // 300 is 0x012C, stored as 2C01 after the name. The two zero counts at 16552 show that no
    // groups are named.
    EXPECT_EQ(section.mid(16552), hex("00 00 0000 00") + "Speed" + hex("00 2C01"));
}

TEST(EtherCatSection, ParGenValuesInTheHeader) {
    ProjectFolder project;
    project.write("ParGen.xml",
                  "<Par_Gen><EtherCAT_Slave_Node_Address>0x10203</EtherCAT_Slave_Node_Address>"
                  "<EtherCAT_Slave_Clear_Data>1</EtherCAT_Slave_Clear_Data>"
                  "<EtherCAT_Slave_Revision_Number>4294967295</EtherCAT_Slave_Revision_Number>"
                  "</Par_Gen>");
    const QByteArray header = build(project).tableRegion.mid(kSection, 28);
    // An element left out of a present ParGen file takes a default, while with no file these bytes
    // are zero.
    EXPECT_EQ(header.left(14), hex("800F00CC8813FF00000000800000"));  // the default configuration
    // Node address 0x10203 keeps its low 16 bits, stored as 0302, and Clear_Data 1 is the byte
    // after it.
    EXPECT_EQ(header.mid(14, 6), hex("0302 01 000000"));
    EXPECT_EQ(header.mid(24, 4), hex("FFFFFFFF"));  // beyond the 32-bit rule, kept whole

    ProjectFolder defaults;
    defaults.write("ParGen.xml",
                   "<Par_Gen><EtherCAT_Slave_Revision_Number>2147483648"
                   "</EtherCAT_Slave_Revision_Number></Par_Gen>");
    const QByteArray header2 = build(defaults).tableRegion.mid(kSection, 28);
    // With ParGen present but no node address, the node defaults to 1 and Clear_Data to 0.
    EXPECT_EQ(header2.mid(14, 6), hex("0100 00 000000"));
    // 2147483648 is 0x80000000, stored little-endian.
    EXPECT_EQ(header2.mid(24, 4), hex("00000080"));
}

struct EepromCase {
    const char* text;
    QByteArray bytes;
};

TEST(EtherCatSection, EepromConfigurationPieces) {
    // The text is read in two-character hexadecimal pieces, and the bytes are padded with zeros to
    // the 14-byte field. In the last case the fifteenth piece is not hexadecimal, so only 14 bytes
    // remain and they fit.
    const EepromCase cases[] = {
        {"0102030405060708090A0B0C0D0E", hex("0102030405060708090A0B0C0D0E")},
        {"ABC", hex("AB0C")},     // the last piece may have one character
        {"01zz02", hex("0102")},  // a piece that is not hexadecimal gives no byte
        {"", QByteArray()},       // an empty element gives no bytes
        {"0102030405060708090A0B0C0D0Ezz", hex("0102030405060708090A0B0C0D0E")},
    };
    for (const EepromCase& c : cases) {
        ProjectFolder project;
        project.write("ParGen.xml", QByteArray("<Par_Gen><EtherCAT_Slave_Eeprom_Config>") + c.text +
                                        "</EtherCAT_Slave_Eeprom_Config></Par_Gen>");
        EXPECT_EQ(build(project).tableRegion.mid(kSection, 14), c.bytes.leftJustified(14, '\0'))
            << c.text;
    }
}

TEST(EtherCatSection, DisabledRowsTakeNoRecord) {
    ProjectFolder project;
    // Only Enable exactly Y counts: off (N), lower (y) and noEnable (no attribute) take neither a
    // record nor a name.
    project.write("EtherCAT_Slave.xml",
                  variablesFile(variable("Int8", "a") + variable("Int8", "off", "", "N") +
                                    variable("Int8", "lower", "", "y") +
                                    R"(<row Type="Int8" Name="noEnable"/>)" + variable("Int8", "b"),
                                variable("UInt8", "c") + variable("UInt8", "d", "", "N")));
    const DeviceImage image = build(project);
    // The low half counts 2 Slave To Master variables and the high half 1 Master To Slave
    // variable.
    EXPECT_EQ(value(image.tableRegion, kSection + 28, 4), 0x00010002u);
    EXPECT_EQ(field(image, kSlaveToMaster, 1, 8), 1u);  // ordinal of "b"
    // The name of b follows "a" and its zero byte, two bytes into the string area.
    EXPECT_EQ(field(image, kSlaveToMaster, 1, kNameAddress), kBase + 16557 + 2);
    EXPECT_EQ(record(image, kSlaveToMaster, 2).left(16), QByteArray(16, '\0'));
    // UInt8 is type code 5 with size 1.
    EXPECT_EQ(record(image, kMasterToSlave, 0).left(4), hex("05 01 00 00"));
    EXPECT_EQ(field(image, kMasterToSlave, 0, kNameAddress), kBase + 16557 + 4);
    // The names of disabled rows are not stored, and each stored name ends in a zero byte.
    EXPECT_EQ(image.tableRegion.mid(kStrings), QByteArray("a\0b\0c\0", 6));
}

TEST(EtherCatSection, EmptyNamesAndEmptyInitialValuesTakeNoRoom) {
    ProjectFolder project;
    project.write("EtherCAT_Slave.xml",
                  variablesFile(variable("UInt8", "", "7") + variable("UInt16", "x", "") +
                                variable("UInt16", "y", "0x1234")));
    const DeviceImage image = build(project);
    EXPECT_EQ(field(image, kSlaveToMaster, 0, kNameLength), 0u);
    EXPECT_EQ(field(image, kSlaveToMaster, 0, kNameAddress), kEmptyNameAddress);
    // The initial values follow all names: 07 at +4 after x and y, and 3412 at +5. An empty
    // InitValue gives address 0, and an empty name gives length 0.
    EXPECT_EQ(field(image, kSlaveToMaster, 1, kNameAddress), kBase + 16557);
    EXPECT_EQ(field(image, kSlaveToMaster, 2, kNameAddress), kBase + 16559);
    const std::uint32_t initialValues = kBase + 16557 + 4;
    EXPECT_EQ(field(image, kSlaveToMaster, 0, kInitialValue), initialValues);
    EXPECT_EQ(field(image, kSlaveToMaster, 1, kInitialValue), 0u);
    EXPECT_EQ(field(image, kSlaveToMaster, 2, kInitialValue), initialValues + 1);
    EXPECT_EQ(image.tableRegion.mid(kStrings), QByteArray("x\0y\0", 4) + hex("07 3412"));
}

TEST(EtherCatSection, GroupIndicesAndGroupNames) {
    ProjectFolder project;
    QByteArray variables;
    for (const char* name : {"v0", "v1", "v2", "v3", "v4", "v5"})
        variables += variable("Bool", name);
    project.write("EtherCAT_Slave.xml", variablesFile(variables, variable("Bool", "m")));
    project.write("EtherCAT_Slave_Group.xml",
                  groupsFile(group("A", 3) + group("", 7) + group("B", 2), group("C", 1)));
    const DeviceImage image = build(project);

    // Group A covers v0 to v2 as group 0. The unnamed row of 7 takes neither an index nor
    // variables, so B covers v3 and v4 as group 1 and v5 has no group.
    const std::uint32_t expected[] = {0, 0, 0, 1, 1, 0xFFFFFFFF};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(field(image, kSlaveToMaster, k, kGroup), expected[k]) << k;
    EXPECT_EQ(field(image, kSlaveToMaster, 6, kGroup), 0xFFFFFFFFu);  // vacant
    EXPECT_EQ(field(image, kMasterToSlave, 0, kGroup), 0u);

    // Group names follow the variable names of both directions.
    EXPECT_EQ(image.tableRegion.mid(kStrings),
              QByteArray("v0\0v1\0v2\0v3\0v4\0v5\0m\0A\0B\0C\0", 26));
    // The 20 bytes of variable names put A at kBase + 16557 + 20 and B at +22. An unused entry is
    // zero.
    EXPECT_EQ(image.tableRegion.mid(kGroupTables, 12), hex("C1200900 C3200900 00000000"));
    // C, the only Master To Slave group, comes after A and B at +24.
    EXPECT_EQ(image.tableRegion.mid(kGroupTables + 64, 8), hex("C5200900 00000000"));
    // Two named groups go one way and one the other, so the unnamed row is not counted.
    EXPECT_EQ(image.tableRegion.mid(kSection + 16552, 2),
              hex("0201"));  // the unnamed row adds none
}

// A type text that is none of the ten names: code 0, size Length, no initial value.
TEST(EtherCatSection, UnknownTypeHasNoInitialValue) {
    ProjectFolder project;
    project.write(
        "EtherCAT_Slave.xml",
        variablesFile(variable("int16", "u", "5", "Y", "3") +
                      R"(<row Enable="Y" Name="t" InitValue="1"/>)" + variable("Int8", "w", "9")));
    const DeviceImage image = build(project);
    // Lower-case int16 is unknown, so it gets code 0 and size Length 3, and its InitValue 5 is
    // dropped.
    EXPECT_EQ(record(image, kSlaveToMaster, 0).left(2), hex("00 03"));
    EXPECT_EQ(field(image, kSlaveToMaster, 0, kInitialValue), 0u);
    // A row with no Type and no Length also gets code 0, with size 1.
    EXPECT_EQ(record(image, kSlaveToMaster, 1).left(2), hex("00 01"));  // no Length: 1
    // The names u, t and w take 6 bytes, so the Int8 value 9 is the first initial value stored;
    // the value 1 of t is dropped.
    EXPECT_EQ(field(image, kSlaveToMaster, 2, kInitialValue), kBase + 16557 + 6);
    EXPECT_EQ(image.tableRegion.mid(kStrings + 6), hex("09"));
}

// The master writes the Master To Slave variables: a hand-written initial value takes no room.
TEST(EtherCatSection, MasterToSlaveVariablesHaveNoInitialValue) {
    ProjectFolder project;
    project.write("EtherCAT_Slave.xml",
                  variablesFile(variable("Int8", "a", "7"), variable("Int16", "b", "300")));
    const DeviceImage image = build(project);
    // Only the Slave To Master value 7 is stored after both names.
    EXPECT_EQ(field(image, kMasterToSlave, 0, kInitialValue), 0u);
    EXPECT_EQ(image.tableRegion.mid(kStrings), QByteArray("a\0b\0\x07", 5));
}

// Values the image cannot hold stop the build, naming the row and the value.
TEST(EtherCatSection, ValuesOutOfRangeStopTheBuild) {
    // Row numbers count every row of the section from 1. Float32 values beyond single-precision
    // range are refused in either sign, and so is an Int16 at Position 1499.
    const struct {
        QByteArray slaveToMaster;
        QByteArray masterToSlave;
        const char* expected;
    } cases[] = {
        {variable("Int8", "i") + variable("String", "s", "", "Y", "300"),
         {},
         "EtherCAT_Slave_To_Master, row 2: the value of Length is out of range: 300"},
        {{},
         variable("Array", "a", "", "Y", "0"),
         "EtherCAT_Master_To_Slave, row 1: the value of Length is out of range: 0"},
        {variable("Float32", "f", "1e39"),
         {},
         "EtherCAT_Slave_To_Master, row 1: the value of InitValue is out of range: 1e39"},
        {variable("Float32", "f", "-3.5e38"),
         {},
         "EtherCAT_Slave_To_Master, row 1: the value of InitValue is out of range: -3.5e38"},
        {R"(<row Enable="Y" Type="Int32" Name="far" Position="2147483647" BitStart="0"/>)",
         {},
         "EtherCAT_Slave_To_Master, row 1: the value of Position is out of range: 2147483647"},
        {{},
         R"(<row Enable="Y" Type="Int16" Name="edge" Position="1499" BitStart="0"/>)",
         "EtherCAT_Master_To_Slave, row 1: the value of Position is out of range: 1499"},
        {R"(<row Enable="Y" Type="Bool" Name="b" Position="0" BitStart="8"/>)",
         {},
         "EtherCAT_Slave_To_Master, row 1: the value of BitStart is out of range: 8"},
    };
    for (const auto& c : cases) {
        ProjectFolder project;
        project.write("EtherCAT_Slave.xml", variablesFile(c.slaveToMaster, c.masterToSlave));
        const QString message = refusal(project);
        // endsWith leaves the file path before the section uncompared.
        EXPECT_TRUE(message.endsWith(QString::fromLatin1(c.expected))) << message.toStdString();
    }
}

// The string area may fill the table region to its last byte, never beyond.
TEST(EtherCatSection, StringAreaFillsTheRegionAtMost) {
    // 57171 bytes are left for strings when the region may hold 131072 bytes in all.
    const qsizetype room = 131072 - 57344 - 16557;
    ProjectFolder fits;
    fits.write(
        "EtherCAT_Slave.xml",
        variablesFile(variable("String", QByteArray(room - 1 - 10, 'n'), "text", "Y", "10")));
    EXPECT_EQ(build(fits).tableRegion.size(), 131072);

    ProjectFolder tooLong;
    tooLong.write("EtherCAT_Slave.xml",
                  variablesFile(variable("String", QByteArray(room - 10, 'n'), "text", "Y", "10")));
    EXPECT_TRUE(refusal(tooLong).endsWith(
        ", section EtherCAT_Slave_To_Master, row 1: the names, group names and initial values "
        "need more room than the device image has, at most 57171 bytes"));

    ProjectFolder groupNames;
    groupNames.write("EtherCAT_Slave.xml",
                     variablesFile(variable("Int8", QByteArray(room - 2, 'n'))));
    groupNames.write("EtherCAT_Slave_Group.xml", groupsFile("", group("G", 1)));
    EXPECT_TRUE(refusal(groupNames).contains(", section Master_to_Slave, row 1: the names"));
}

TEST(EtherCatSection, SurplusVariablesAndGroupsStopTheBuild) {
    QByteArray variables;
    // 256 enabled and 256 disabled rows per direction; disabled rows do not count towards the
    // limit of 256.
    for (int i = 0; i < 256; ++i)
        variables += variable("Bool", "") + variable("Bool", "", "", "N");
    ProjectFolder full;
    full.write("EtherCAT_Slave.xml", variablesFile(variables, variables));
    EXPECT_EQ(value(build(full).tableRegion, kSection + 28, 4), 0x01000100u);

    ProjectFolder tooMany;
    // Disabled rows are numbered too, so the extra enabled row is row 513 of its section.
    tooMany.write("EtherCAT_Slave.xml", variablesFile(variables, variables + variable("Int8", "")));
    EXPECT_TRUE(refusal(tooMany).endsWith(
        "EtherCAT_Slave.xml, section EtherCAT_Master_To_Slave, row 513: more enabled variables "
        "than the device image holds, at most 256"));

    QByteArray groups;
    // 16 named and 16 unnamed groups per direction fit, because only named groups count; the
    // counts read 0x10 each.
    for (int i = 0; i < 16; ++i)
        groups += group("g", 1) + group("", 1);
    ProjectFolder sixteen;
    sixteen.write("EtherCAT_Slave_Group.xml", groupsFile(groups, groups));
    EXPECT_EQ(build(sixteen).tableRegion.mid(kSection + 16552, 2), hex("1010"));

    ProjectFolder seventeen;
    // The 17th named group comes after 32 rows, so it is row 33.
    seventeen.write("EtherCAT_Slave_Group.xml", groupsFile(groups + group("h", 1)));
    EXPECT_TRUE(refusal(seventeen).endsWith(
        "EtherCAT_Slave_Group.xml, section Slave_to_Master, row 33: more named groups than the "
        "device image holds, at most 16"));

    ProjectFolder eeprom;
    // Fifteen valid pieces give 15 bytes, one more than the field holds.
    eeprom.write("ParGen.xml",
                 "<Par_Gen><EtherCAT_Slave_Eeprom_Config>"
                 "000102030405060708090A0B0C0D0E</EtherCAT_Slave_Eeprom_Config>"
                 "</Par_Gen>");
    EXPECT_TRUE(refusal(eeprom).endsWith(
        "ParGen.xml, section EtherCAT_Slave_Eeprom_Config: more bytes than the field of the "
        "device image holds, at most 14"));
}

TEST(EtherCatSection, UnreadableFilesStopTheBuild) {
    // The first case lacks the EtherCAT_Master_To_Slave section, the second is not XML, and the
    // third has no Master_to_Slave section.
    const std::pair<const char*, QByteArray> cases[] = {
        {"EtherCAT_Slave.xml",
         "<EtherCAT_Slave><EtherCAT_Slave_Variables>"
         "<EtherCAT_Slave_To_Master/></EtherCAT_Slave_Variables>"
         "</EtherCAT_Slave>"},
        {"EtherCAT_Slave.xml", "not xml"},
        {"EtherCAT_Slave_Group.xml", "<?pi x?><Groups><Slave_to_Master/></Groups>"},
    };
    for (const auto& [file, content] : cases) {
        ProjectFolder project;
        project.write(file, content);
        const QString message = refusal(project);
        // Each of these cases is refused as a file that cannot be read, before any row is checked.
        EXPECT_TRUE(message.startsWith("Error! Cannot read the file " + project.filePath(file)))
            << message.toStdString();
    }
}

}  // namespace
}  // namespace tessellor::image::testing

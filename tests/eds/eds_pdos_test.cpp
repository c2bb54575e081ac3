/*
 * Tests how devicePdos turns a device read from EDS text into its PDOs, for a given node ID. Each
 * PDO gets its COB-ID, transmission type, mapped length and names, and the reason a master would
 * refuse it, if any. Values that cannot be read, or that point nowhere, become problem messages
 * naming their line in the text. Input comes from a fixture file, from small hand-written texts,
 * and from edsText's own output. Each goes through readEds or readEdsFile before devicePdos.
 */
#include "eds/eds_pdos.h"

#include <gtest/gtest.h>

#include "descriptions/eds_writer.h"
#include "eds/eds_texts.h"
#include "eds/ini_sections.h"
#include "support/qt_printers.h"

namespace tessellor::eds {
namespace {

// Reads the drive fixture once per test and records a failed read as a test error.
EdsDevice drive() {
    Result<EdsDevice> device = readEdsFile(TESSELLOR_FIXTURES "/eds_drive_d12.eds");
    EXPECT_TRUE(device.ok());
    return std::move(*device);
}

TEST(EdsPdos, ReadsCommunicationAndMappingWithTheNodeId) {
    // The expected COB-IDs all end in 5 because node ID 5 is added to those the file gives
    // relative to the node ID.
    const DevicePdos read = *devicePdos(drive(), 5);
    EXPECT_TRUE(read.problems.empty());
    // One row per PDO in the order devicePdos lists them: the receive PDOs by number, then the
    // transmit ones.
    const struct {
        bool transmits;
        int number;
        quint32 cobId;
        int transmissionType;
        int bytes;
        const char* names;
        EdsPdo::Refusal refusal;
    } expected[] = {
        {false, 1, 0x205, 0xFF, 3, "Controlword, Outputs 1 to 8", EdsPdo::Refusal::None},
        {false, 2, 0x305, 0xFF, 2, "Controlword", EdsPdo::Refusal::Disabled},
        // A dummy entry fills a byte and gives no name.
        {true, 1, 0x185, 254, 7, "Statusword, Motor temperature \u00B0C", EdsPdo::Refusal::None},
        {true, 2, 0x285, 1, 9,
         "Motor temperature \u00B0C, Motor temperature \u00B0C, Outputs 1 to 8",
         EdsPdo::Refusal::TooLong},
    };
    ASSERT_EQ(read.pdos.size(), std::size(expected));
    for (size_t at = 0; at < std::size(expected); ++at) {
        SCOPED_TRACE(at);
        const EdsPdo& pdo = read.pdos[at];
        EXPECT_EQ(pdo.deviceTransmits, expected[at].transmits);
        EXPECT_EQ(pdo.number, expected[at].number);
        EXPECT_EQ(pdo.cobId(), expected[at].cobId);
        EXPECT_EQ(pdo.transmissionType, expected[at].transmissionType);
        EXPECT_EQ(pdo.bytes(), expected[at].bytes);
        EXPECT_EQ(pdo.mappedNames(), QString::fromUtf8(expected[at].names));
        EXPECT_EQ(pdo.refusal(), expected[at].refusal);
    }
}

TEST(EdsPdos, WithoutANodeIdACobIdThatNeedsOneIsNotKnown) {
    // With node ID 0, a COB-ID written relative to the node ID has no value, so the PDO is still
    // listed but refused.
    const DevicePdos read = *devicePdos(drive(), 0);
    ASSERT_FALSE(read.pdos.empty());
    EXPECT_EQ(read.pdos[0].refusal(), EdsPdo::Refusal::NoCobId);
}

TEST(EdsPdos, NamesTheLineOfAnUnreadableOrDanglingEntry) {
    const char* text =
        "[1800]\nParameterName=TPDO1\nObjectType=0x9\n"                                      // 1-3
        "[1800sub1]\nParameterName=COB-ID\nDataType=7\nAccessType=rw\nDefaultValue=0x1G0\n"  // 4-8
        "[1A00]\nParameterName=Map\nObjectType=0x9\n"                                        // 9-11
        "[1A00sub0]\nParameterName=N\nDataType=5\nAccessType=ro\nDefaultValue=1\n"  // 12-16
        "[1A00sub1]\nParameterName=E\nDataType=7\nAccessType=ro\nDefaultValue=0x30000108\n";  // 17-21
    const Result<EdsDevice> device = readEds(text);
    ASSERT_TRUE(device.ok());
    const DevicePdos read = *devicePdos(*device, 1);
    ASSERT_EQ(read.problems.size(), 2u);
    EXPECT_EQ(read.problems[0].render(),
              u"line 8: the value of DefaultValue is not understood: 0x1G0");
    EXPECT_EQ(read.problems[1].render(),
              u"line 21: the PDO mapping names an object the file does not describe: 0x3000 "
              u"sub-index 0x01, 8 bits");
    // The COB-ID that could not be read leaves the PDO without one.
    EXPECT_EQ(read.pdos[0].refusal(), EdsPdo::Refusal::NoCobId);
}

// A mapping that counts more entries than it describes is not offered shorter.
TEST(EdsPdos, AMappingShortOfItsCountIsNotOffered) {
    const char* text =
        "[1800]\nParameterName=TPDO1\nObjectType=0x9\n"                                      // 1-3
        "[1800sub1]\nParameterName=COB-ID\nDataType=7\nAccessType=rw\nDefaultValue=0x181\n"  // 4-8
        "[1A00]\nParameterName=Map\nObjectType=0x9\n"                                        // 9-11
        "[1A00sub0]\nParameterName=N\nDataType=5\nAccessType=rw\nDefaultValue=2\n"  // 12-16
        "[1A00sub1]\nParameterName=E\nDataType=7\nAccessType=rw\nDefaultValue=0x20000008\n"
        "[2000]\nParameterName=V\nDataType=5\nAccessType=ro\nPDOMapping=1\n";
    const DevicePdos read = *devicePdos(*readEds(text), 1);
    ASSERT_EQ(read.pdos.size(), 1u);
    EXPECT_EQ(read.pdos[0].refusal(), EdsPdo::Refusal::MappingIncomplete);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].render(),
              u"line 16: the PDO mapping 0x1A00 counts 2 entries, but entry 2 has no value");
}

// Compact mappings that name one long object many times are refused, not expanded.
TEST(EdsPdos, MappingsThatRepeatALongNameAreRefused) {
    // One object has a 100000-character name. A hundred compact mapping objects of 255 entries
    // each name it, so joining every name would come to 100 × 255 × 100000 = 2.55 billion
    // characters. Instead, devicePdos fails as a whole with kEdsTooMuchText1.
    QByteArray text = "[2000]\nParameterName=" + QByteArray(100000, 'n') +
                      "\nDataType=5\nAccessType=ro\nPDOMapping=1\n";
    // CompactSubObj makes one section stand for that many sub-entries sharing its DefaultValue,
    // which keeps the text small while the mapping grows large.
    for (int pdo = 0; pdo < 100; ++pdo) {
        text += "[" + QByteArray::number(0x1800 + pdo, 16) +
                "]\nParameterName=C\nObjectType=0x8\nDataType=7\nAccessType=rw\n"
                "CompactSubObj=1\nDefaultValue=0x181\n";
        text += "[" + QByteArray::number(0x1A00 + pdo, 16) +
                "]\nParameterName=M\nObjectType=0x8\nDataType=7\nAccessType=ro\n"
                "CompactSubObj=255\nDefaultValue=0x20000008\n";
    }
    const Result<EdsDevice> device = readEds(text);
    ASSERT_TRUE(device.ok());
    const Result<DevicePdos> read = devicePdos(*device, 1);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().firstText(), texts::kEdsTooMuchText1);
}

TEST(EdsPdos, AnExtendedFrameOrAnEmptyMappingIsNotOffered) {
    const char* text =
        "[1800]\nParameterName=TPDO1\nObjectType=0x9\n"
        "[1800sub1]\nParameterName=COB-ID\nDataType=7\nAccessType=rw\nDefaultValue=0x20000181\n"
        "[1801]\nParameterName=TPDO2\nObjectType=0x9\n"
        "[1801sub1]\nParameterName=COB-ID\nDataType=7\nAccessType=rw\nDefaultValue=0x281\n";
    const DevicePdos read = *devicePdos(*readEds(text), 1);
    ASSERT_EQ(read.pdos.size(), 2u);
    EXPECT_EQ(read.pdos[0].refusal(), EdsPdo::Refusal::ExtendedFrame);
    // Bit 29 (0x20000000) marks a 29-bit extended frame. The COB-ID is reported without that flag,
    // so 0x181.
    EXPECT_EQ(read.pdos[0].cobId(), 0x181u);
    // The second PDO has no mapping object 0x1A01.
    EXPECT_EQ(read.pdos[1].refusal(), EdsPdo::Refusal::NoMapping);
}

// A device of one PDO: its COB-ID (line 8), transmission type (line 13) and one mapping entry
// (line 26), then the object 0x2000 that the entry may name.
QByteArray onePdo(bool transmits, const char* cobId, const char* type, const char* entry,
                  const char* target) {
    // Receive PDOs use communication object 0x1400 and mapping 0x1600, and transmit ones use
    // 0x1800 and 0x1A00.
    const QByteArray communication = transmits ? "1800" : "1400";
    const QByteArray mapping = transmits ? "1A00" : "1600";
    // DataType 0x0007 is an unsigned 32-bit value and 0x0005 an unsigned 8-bit one. The COB-ID and
    // the mapping entry use the former, the transmission type and the entry count the latter.
    const QByteArray variable = "\nDataType=0x0007\nAccessType=rw\nDefaultValue=";
    // The arguments are spliced in as written. A cobId with a newline can therefore add a key to
    // its section, and target supplies the rest of object 0x2000.
    return "[" + communication + "]\nParameterName=PDO\nObjectType=0x9\n[" + communication +
           "sub1]\nParameterName=COB-ID" + variable + cobId + "\n[" + communication +
           "sub2]\nParameterName=Type\nDataType=0x0005\nAccessType=rw\nDefaultValue=" + type +
           "\n[" + mapping + "]\nParameterName=Map\nObjectType=0x9\n[" + mapping +
           "sub0]\nParameterName=N\nDataType=0x0005\nAccessType=rw\nDefaultValue=1\n[" + mapping +
           "sub1]\nParameterName=E" + variable + entry + "\n[2000]\nParameterName=Speed\n" + target;
}

// One PDO each: what a master would refuse is not offered, with the reason, and a value wider
// than its field is a problem of its line.
TEST(EdsPdos, WhatAMasterWouldRefuseIsNotOffered) {
    // Makes 0x2000 an unsigned 16-bit, read-write, mappable value. The usual entry 0x20000010 maps
    // 0x10 = 16 bits of it, which is 2 bytes.
    const char* const kMappable = "DataType=0x0006\nAccessType=rw\nPDOMapping=1\n";
    const struct {
        const char* title;
        QByteArray text;
        EdsPdo::Refusal refusal;
        int bytes;
        std::vector<std::string> problems;
    } cases[] = {
        {"offered",
         onePdo(true, "$NODEID+0x180", "254", "0x20000010", kMappable),
         EdsPdo::Refusal::None,
         2,
         {}},
        {"an empty configured value leaves the default COB-ID",
         onePdo(true, "$NODEID+0x180\nParameterValue=", "254", "0x20000010", kMappable),
         EdsPdo::Refusal::None,
         2,
         {}},
        {"a transmission type above 255",
         onePdo(true, "0x185", "256", "0x20000010", kMappable),
         EdsPdo::Refusal::TransmissionType,
         2,
         {"line 13: the value of DefaultValue does not fit in 8 bits: 256"}},
        {"a mapping longer than its object",
         onePdo(true, "0x185", "1", "0x20000020", kMappable),
         EdsPdo::Refusal::LengthDiffers,
         4,
         {}},
        {"an object that may not be mapped",
         onePdo(true, "0x185", "1", "0x20000010", "DataType=0x0006\nAccessType=rw\nPDOMapping=0\n"),
         EdsPdo::Refusal::NotMappable,
         2,
         {}},
        {"a read-only object in a PDO the device receives",
         onePdo(false, "0x205", "1", "0x20000010",
                "DataType=0x0006\nAccessType=ro\nPDOMapping=1\n"),
         EdsPdo::Refusal::ReadOnlyReceived,
         2,
         {}},
        {"an object the file does not describe",
         onePdo(true, "0x185", "1", "0x60400010", kMappable),
         EdsPdo::Refusal::UndescribedObject,
         2,
         {"line 26: the PDO mapping names an object the file does not describe: 0x6040 sub-index "
          "0x00, 16 bits"}},
        {"a COB-ID above 32 bits",
         onePdo(true, "0x100000185", "1", "0x20000010", kMappable),
         EdsPdo::Refusal::NoCobId,
         2,
         {"line 8: the value of DefaultValue does not fit in 32 bits: 0x100000185"}},
        {"a reserved transmission type",
         onePdo(true, "0x185", "0xF1", "0x20000010", kMappable),
         EdsPdo::Refusal::TransmissionType,
         2,
         {}},
        {"a COB-ID of an 11-bit frame with bits 11 to 28 set",
         onePdo(true, "0x00010185", "1", "0x20000010", kMappable),
         EdsPdo::Refusal::NoCobId,
         2,
         {"line 8: the value of DefaultValue sets bits 11 to 28, which a COB-ID of an 11-bit frame "
          "leaves clear: 0x00010185"}},
        {"a sum of constants that would wrap",
         onePdo(true, "0xFFFFFFFFFFFFFF00+0x281", "1", "0x20000010", kMappable),
         EdsPdo::Refusal::NoCobId,
         2,
         {"line 8: the value of DefaultValue is not understood: 0xFFFFFFFFFFFFFF00+0x281"}},
        {"a write-only object in a PDO the device transmits",
         onePdo(true, "0x185", "1", "0x20000010", "DataType=0x0006\nAccessType=wo\nPDOMapping=1\n"),
         EdsPdo::Refusal::WriteOnlyTransmitted,
         2,
         {}},
        {"a mapping entry without a value",
         onePdo(true, "0x185", "1", "", kMappable),
         EdsPdo::Refusal::MappingIncomplete,
         0,
         {"line 21: the PDO mapping 0x1A00 counts 1 entries, but entry 1 has no value"}},
        {"a sum with the node ID beyond 64 bits",
         onePdo(true, "$NODEID+0x7FFFFFFFFFFFFFFF", "1", "0x20000010", kMappable),
         EdsPdo::Refusal::NoCobId,
         2,
         {"line 8: the value of DefaultValue does not fit in 32 bits: $NODEID+0x7FFFFFFFFFFFFFFF"}},
    };
    // Each case must read without problems of its own, so every problem counted comes from
    // devicePdos.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const Result<EdsDevice> device = readEds(c.text);
        ASSERT_TRUE(device.ok());
        // gtest evaluates the streamed message only when the expectation fails, that is when
        // problems is not empty, so problems[0] exists then.
        EXPECT_TRUE(device->problems.empty()) << device->problems[0].render().toStdString();
        const DevicePdos read = *devicePdos(*device, 5);
        ASSERT_EQ(read.pdos.size(), 1u);
        EXPECT_EQ(read.pdos[0].refusal(), c.refusal);
        // The byte count follows the mapping even when refused. 0x20000020 maps 32 bits, so 4
        // bytes against the object's 2, and an entry with no value maps nothing, so 0.
        EXPECT_EQ(read.pdos[0].bytes(), c.bytes);
        std::vector<std::string> problems;
        for (const Message& problem : read.problems)
            problems.push_back(problem.render().toStdString());
        EXPECT_EQ(problems, c.problems);
        if (c.refusal == EdsPdo::Refusal::UndescribedObject) {
            // An object the file does not describe has no name, so it is shown by index and
            // sub-index.
            EXPECT_EQ(read.pdos[0].mappedNames(), u"0x6040 sub-index 0x00");
        }
    }
}

// The EDS this program writes reads back: every value it describes with its data type and
// access, and its PDOs with their COB-IDs and lengths.
TEST(EdsRoundTrip, ReadsBackTheEdsThisProgramWrites) {
    EdsContent content;
    // Each pair is a COB-ID and a byte length, as the checks on pdos[0] and pdos[1] show.
    content.pdos.receive = {{0x181, 2}, {0x182, 8}};
    content.pdos.transmit = {{0x201, 1}};
    content.objects = {{0x2000, {{1, 1, true}, {2, 2, false}, {3, 4, true}}},
                       {0x3000, {{0, 4, false}}}};
    // A fixed date makes the written text the same on every run.
    const QByteArray written = edsText(content, QDateTime(QDate(2024, 3, 7), QTime(14, 30)));

    const Result<EdsDevice> device = readEds(written);
    ASSERT_TRUE(device.ok()) << device.error().render().toStdString();
    EXPECT_TRUE(device->problems.empty()) << device->problems[0].render().toStdString();
    const IniSections sections = readIniSections(QString::fromLatin1(written));
    int variables = 0;
    // Only sections carrying AccessType describe values. For each, the reader must report the same
    // data type, access and name as the written text.
    for (const IniSection& section : sections.sections()) {
        const std::optional<IniValue> access = section.value(u"AccessType");
        if (!access)
            continue;
        const QString name = section.name().toString();
        SCOPED_TRACE(name.toStdString());
        // A section name is a four-digit hex index, optionally followed by "sub" and a hex
        // sub-index from position 7. For example, "2000sub3" gives index 0x2000 and sub-index 3.
        const quint16 index = static_cast<quint16>(name.left(4).toUInt(nullptr, 16));
        const quint8 sub =
            name.size() > 4 ? static_cast<quint8>(name.mid(7).toUInt(nullptr, 16)) : 0;
        const EdsVariable* variable = device->variable(index, sub);
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(variable->dataType, section.value(u"DataType")->text.toUInt(nullptr, 16));
        ASSERT_TRUE(variable->access.has_value());
        EXPECT_EQ(accessName(*variable->access), access->text);
        EXPECT_EQ(variable->name, section.value(u"ParameterName")->text);
        ++variables;
    }
    // Requiring more than 40 keeps the loop from passing by finding few sections or none.
    EXPECT_GT(variables, 40);

    // Node ID 7 leaves these COB-IDs as they were written, so the writer gives them as plain
    // numbers.
    const DevicePdos read = *devicePdos(*device, 7);
    EXPECT_TRUE(read.problems.empty());
    ASSERT_EQ(read.pdos.size(), 3u);
    EXPECT_EQ(read.pdos[0].cobId(), 0x181u);
    EXPECT_EQ(read.pdos[0].bytes(), 2);
    EXPECT_EQ(read.pdos[0].mappedNames(), u"b1, b2");
    EXPECT_EQ(read.pdos[1].bytes(), 8);
    // The transmit PDO comes last, after both receive ones.
    EXPECT_TRUE(read.pdos[2].deviceTransmits);
    EXPECT_EQ(read.pdos[2].cobId(), 0x201u);
    EXPECT_EQ(read.pdos[2].mappedNames(), u"l1");
    EXPECT_EQ(read.pdos[2].refusal(), EdsPdo::Refusal::None);
}

}  // namespace
}  // namespace tessellor::eds

/*
 * Checks how the CANopen project files become the six tables of 32-byte records at the start of
 * the table region and the row counts in the parameter block, and which contents stop the build.
 * Each test writes XML into a ProjectFolder, calls build and compares bytes with hex strings
 * grouped by field, little-endian. A record is: a 4-byte COB-ID, a 2-byte index, subindex, device,
 * a 4-byte time, eight 2-byte address slots, then the byte count, a mode byte and a 2-byte
 * time-out. Refusals run through one parameterised test that looks for the file path followed by
 * the expected message.
 */
#include "image/image_test_support.h"
#include "support/own_version.h"

namespace tessellor::image::testing {
namespace {

// Every table holds fixed 32-byte records, so each offset below is the previous one plus its
// record count times 32; for example, 0x4000 follows 512 server read records.
constexpr qsizetype kRecord = 32;
// Region offsets of the six tables.
constexpr qsizetype kServerRead = 0x0000, kServerWrite = 0x4000, kClientRead = 0x8000,
                    kClientWrite = 0xA000, kPdoReceive = 0xC000, kPdoTransmit = 0xD000;

// A vacant record has twelve zero bytes, all eight address slots at 0xFF, then zeros. Used records
// leave their unused slots at zero instead, so the two can be told apart.
const QByteArray kEmptyRecord =
    hex("00000000 0000 00 00 00000000") + QByteArray(16, '\xFF') + hex("00 00 0000");

// An empty argument still writes its section, only with no rows, so a file with one direction only
// is not refused for a missing section.
QByteArray pdoFile(const QByteArray& receiveRows, const QByteArray& transmitRows) {
    return "<PDO_CANopen><Receive_PDO>" + receiveRows + "</Receive_PDO><Transmit_PDO>" +
           transmitRows + "</Transmit_PDO></PDO_CANopen>" + tessellor::testing::kVersionComment;
}

// The root name is passed in because client and server files differ only there; unlike pdoFile, no
// version comment is appended.
QByteArray sdoFile(const char* root, const QByteArray& readRows, const QByteArray& writeRows) {
    return '<' + QByteArray(root) + "><SDO_Read>" + readRows + "</SDO_Read><SDO_Write>" +
           writeRows + "</SDO_Write></" + root + '>';
}

// Count 0 gives an empty array, which leaves a section with no rows.
QByteArray repeated(const QByteArray& row, int count) {
    QByteArray rows;
    for (int i = 0; i < count; ++i)
        rows += row;
    return rows;
}

// With no CANopen file, all 1792 records (512 + 512 + 256 + 256 + 128 + 128) are vacant and fill
// exactly the first kSection bytes.
TEST(CanOpenTables, NoFileGivesEmptyTablesAtFullCapacity) {
    ProjectFolder project;
    const DeviceImage image = build(project);
    EXPECT_EQ(image.tableRegion.left(kSection), repeated(kEmptyRecord, 1792));
}

TEST(CanOpenTables, ReceivePdoRecord) {
    ProjectFolder project;
    project.write("PDO_CANopen.xml",
                  pdoFile(R"(<row COB-ID="0x181" Dimension="2" Address_B1="10" Address_B2="11"
                          Address_B3="" Address_B4="" Address_B5="" Address_B6="" Address_B7=""
                          Address_B8="" TimeOut="500" Mnemonic="m"/>)",
                          ""));
    const DeviceImage image = build(project);
    // COB-ID 0x181 is stored as 81010000, and TimeOut 500 goes into the 4-byte time field as
    // F4010000. Addresses 10 and 11 fill the first two slots, and Dimension 2 is byte 28.
    EXPECT_EQ(image.tableRegion.mid(kPdoReceive, kRecord),
              hex("81010000 0000 00 00 F4010000 0A00 0B00 0000 0000 0000 0000 0000 0000 02 00 "
                  "0000"));
    // Only one row was given, so the next record stays vacant.
    EXPECT_EQ(image.tableRegion.mid(kPdoReceive + kRecord, kRecord), kEmptyRecord);
    // The word at 0x0BC of the parameter block counts the receive PDO rows.
    EXPECT_EQ(value(image.parameterBlock, 0x0BC, 4), 1u);
}

TEST(CanOpenTables, TransmitPdoModeFollowsOnChange) {
    // Only the exact text Y selects mode 3; lower case, empty and absent attributes all give mode
    // 1.
    const std::pair<const char*, std::uint8_t> cases[] = {{R"(On_Change="Y")", 3},
                                                          {R"(On_Change="N")", 1},
                                                          {R"(On_Change="y")", 1},
                                                          {R"(On_Change="")", 1},
                                                          {"", 1}};
    QByteArray rows;
    for (const auto& [attribute, mode] : cases) {
        // The rows differ only in On_Change, so their first 28 bytes match. Address_B8 1499 is
        // stored as DB05 and Send_Time 100 as 64000000.
        rows += R"(<row COB-ID="0x201" Dimension="8" Address_B1="1" Address_B2="2" Address_B3="3"
                   Address_B4="4" Address_B5="5" Address_B6="6" Address_B7="7" Address_B8="1499"
                   Send_Time="100" )" +
                QByteArray(attribute) + "/>";
    }
    ProjectFolder project;
    project.write("PDO_CANopen.xml", pdoFile("", rows));
    const DeviceImage image = build(project);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QByteArray record = image.tableRegion.mid(kPdoTransmit + i * kRecord, kRecord);
        EXPECT_EQ(static_cast<std::uint8_t>(record[29]), cases[i].second) << cases[i].first;
        EXPECT_EQ(record.left(28),
                  hex("01020000 0000 00 00 64000000 0100 0200 0300 0400 0500 0600 0700 DB05"));
    }
    // The word at 0x0C0 counts the transmit rows, five here.
    EXPECT_EQ(value(image.parameterBlock, 0x0C0, 4), std::size(cases));
}

TEST(CanOpenTables, SdoClientRecords) {
    ProjectFolder project;
    project.write(
        "SDO_Client_CANopen.xml",
        sdoFile("SDO_Client_CANopen",
                R"(<row Device_ID="5" Index="0x6000" SubIndex="1" NByte="2" Poll_Time="100"
                    Address_B1="20" Address_B2="21" Address_B3="" Address_B4="" TimeOut="1000"/>
                   <row Device_ID="5" Index="0x6000" SubIndex="2" NByte="1" Poll_Time="100"
                    Address_B1="20" Address_B2="junk" Address_B3="" Address_B4=""/>)",
                R"(<row Device_ID="6" Index="$6200" SubIndex="0" NByte="4" Poll_Time="50"
                    On_Change="Y" Address_B1="1" Address_B2="2" Address_B3="3" Address_B4="4"/>)"));
    const DeviceImage image = build(project);
    // SDO rows fill only the last four address slots (bytes 20 to 27), and the first four stay
    // zero. Poll_Time 100 is the time field, and TimeOut 1000 becomes E803 in the last two bytes.
    EXPECT_EQ(image.tableRegion.mid(kClientRead, kRecord),
              hex("00000000 0060 01 05 64000000 0000 0000 0000 0000 1400 1500 0000 0000 02 00 "
                  "E803"));
    // One data byte: the other addresses are not read; no TimeOut gives a zero data time-out.
    EXPECT_EQ(image.tableRegion.mid(kClientRead + kRecord, kRecord),
              hex("00000000 0060 02 05 64000000 0000 0000 0000 0000 1400 0000 0000 0000 01 00 "
                  "0000"));
    // Index $6200 is read as hexadecimal. On_Change Y gives mode 3 for a client write, while
    // client reads carry mode 0.
    EXPECT_EQ(image.tableRegion.mid(kClientWrite, kRecord),
              hex("00000000 0062 00 06 32000000 0000 0000 0000 0000 0100 0200 0300 0400 04 03 "
                  "0000"));
    // The words at 0x0B4 and 0x0B8 count the client read and client write rows.
    EXPECT_EQ(value(image.parameterBlock, 0x0B4, 4), 2u);
    EXPECT_EQ(value(image.parameterBlock, 0x0B8, 4), 1u);
}

TEST(CanOpenTables, SdoServerRecords) {
    ProjectFolder project;
    project.write("SDO_Server_CANopen.xml",
                  sdoFile("SDO_Server_CANopen",
                          R"(<row Index="0x2000" SubIndex="3" NByte="2" Address_B1="7"
                              Address_B2="8" Address_B3="x" Address_B4="x" Mnemonic=""/>)",
                          R"(<row Index="8192" SubIndex="4" NByte="4" Address_B1="0"
                              Address_B2="1" Address_B3="2" Address_B4="3" Mnemonic=""/>)"));
    const DeviceImage image = build(project);
    // Server records carry no device and no time. Address_B3 and Address_B4 hold x, but NByte 2
    // leaves them unread, so they are not refused.
    EXPECT_EQ(image.tableRegion.mid(kServerRead, kRecord),
              hex("00000000 0020 03 00 00000000 0000 0000 0000 0000 0700 0800 0000 0000 02 00 "
                  "0000"));
    // Index 8192 in decimal is the same 0x2000. A server write has mode 1 and a server read has
    // mode 0.
    EXPECT_EQ(image.tableRegion.mid(kServerWrite, kRecord),
              hex("00000000 0020 04 00 00000000 0000 0000 0000 0000 0000 0100 0200 0300 04 01 "
                  "0000"));
    // The words at 0x0AC and 0x0B0 count the server read and server write rows.
    EXPECT_EQ(image.parameterBlock.mid(0x0AC, 8), hex("01000000 01000000"));
}

// Values keep the low bytes of their field; COB-ID and times are read as 64-bit numbers.
TEST(CanOpenTables, WideValuesKeepTheirLowBytes) {
    ProjectFolder project;
    project.write("PDO_CANopen.xml",
                  pdoFile(R"(<row COB-ID="4294967297" Dimension="2" Address_B1="65537"
                          Address_B2="-1" Address_B3="0" Address_B4="0" Address_B5="0"
                          Address_B6="0" Address_B7="0" Address_B8="0" TimeOut="0x1FFFFFFFF"/>)",
                          ""));
    const DeviceImage image = build(project);
    // COB-ID 4294967297 is 0x100000001 and keeps 01000000, and TimeOut 0x1FFFFFFFF keeps FFFFFFFF.
    // Address 65537 keeps 0100, and -1 becomes FFFF.
    EXPECT_EQ(image.tableRegion.mid(kPdoReceive, 20),
              hex("01000000 0000 00 00 FFFFFFFF 0100 FFFF 0000 0000"));
    // Byte 28 holds the Dimension, 2 here.
    EXPECT_EQ(static_cast<std::uint8_t>(image.tableRegion[kPdoReceive + 28]), 2);
}

TEST(CanOpenTables, FullTablesFit) {
    const QByteArray clientRow =
        R"(<row Device_ID="1" Index="0x6000" SubIndex="0" NByte="1" Poll_Time="10"
            Address_B1="0" TimeOut="0" On_Change="N"/>)";
    const QByteArray serverRow = R"(<row Index="0x2000" SubIndex="0" NByte="1" Address_B1="0"/>)";
    ProjectFolder project;
    // The client tables are filled to 256 each and the server read table to 512, each its limit,
    // with no refusal.
    project.write("SDO_Client_CANopen.xml", sdoFile("SDO_Client_CANopen", repeated(clientRow, 256),
                                                    repeated(clientRow, 256)));
    project.write("SDO_Server_CANopen.xml", sdoFile("SDO_Server_CANopen", repeated(serverRow, 512),
                                                    repeated(serverRow, 500)));
    const DeviceImage image = build(project);
    EXPECT_EQ(image.parameterBlock.mid(0x0AC, 24),
              hex("00020000 F4010000 00010000 00010000 00000000 00000000"));
    // The region ends right after the 16557-byte fixed EtherCAT part, since no EtherCAT file adds
    // strings.
    EXPECT_EQ(image.tableRegion.size(), 57344 + 16557);
    // Record 500 of the server write table, the first after its 500 rows, stays vacant.
    EXPECT_EQ(image.tableRegion.mid(kServerWrite + 500 * kRecord, kRecord), kEmptyRecord);
}

// One refusal case: its test name, the file to write, the whole content of that file and the tail
// of the expected message.
struct Refusal {
    const char* name;
    const char* file;
    QByteArray content;
    QString expected;  // the part of the message after the file name
};

// Lets gtest print a case by its name instead of its content bytes.
void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name;
}

class CanOpenRefusal : public ::testing::TestWithParam<Refusal> {};

// Each refusal stops the build with a message that names the file and what is wrong.
TEST_P(CanOpenRefusal, NamesFileAndSection) {
    ProjectFolder project;
    project.write(GetParam().file, GetParam().content);
    const QString path = project.filePath(GetParam().file);
    // The message gives the path first, then the section, the row and the reason, so path plus
    // expected must appear together.
    const QString message = refusal(project);
    EXPECT_TRUE(message.contains(path + GetParam().expected)) << message.toStdString();
}

// A receive row that passes every check, used to put a bad row second and to fill the transmit
// table past its limit.
const QByteArray kPdoRow =
    R"(<row COB-ID="0x181" Dimension="1" Address_B1="0" TimeOut="0" Send_Time="0"/>)";

// The last argument turns each case name into the test name. Where a row has several bad values,
// only the first checked is reported: an empty COB-ID is named before Dimension 20. The 513 empty
// server rows are refused for their count, not for a missing Index. A missing section and text
// that is not XML name no section or row, only a space and a colon after the path.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanOpenRefusal,
    ::testing::Values(
        Refusal{"AddressOfUsedByteEmpty", "PDO_CANopen.xml",
                pdoFile(kPdoRow + R"(<row COB-ID="1" Dimension="2" Address_B1="0"
                        Address_B2="" TimeOut="0"/>)",
                        ""),
                ", section Receive_PDO, row 2: the value of Address_B2 is missing or not a "
                "number"},
        Refusal{"RowWithEmptyKey", "SDO_Server_CANopen.xml",
                sdoFile("SDO_Server_CANopen", "",
                        R"(<row Index="" SubIndex="" NByte="" Address_B1=""/>)"),
                ", section SDO_Write, row 1: the value of Index is missing or not a number"},
        Refusal{
            "MissingPollTime", "SDO_Client_CANopen.xml",
            sdoFile("SDO_Client_CANopen",
                    R"(<row Device_ID="1" Index="1" SubIndex="1" NByte="1" Address_B1="1"/>)", ""),
            ", section SDO_Read, row 1: the value of Poll_Time is missing or not a number"},
        Refusal{"DimensionBeyondEight", "PDO_CANopen.xml",
                pdoFile(R"(<row COB-ID="1" Dimension="9" Address_B1="0" TimeOut="0"/>)", ""),
                ", section Receive_PDO, row 1: the value of Dimension is out of range: 9"},
        Refusal{"DimensionBeyondEightAfterAnEmptyCobId", "PDO_CANopen.xml",
                pdoFile(R"(<row COB-ID="" Dimension="20" Address_B1="0"/>)", ""),
                ", section Receive_PDO, row 1: the value of COB-ID is missing or not a number"},
        Refusal{"CobIdNotANumber", "PDO_CANopen.xml",
                pdoFile("", R"(<row COB-ID="0x18G" Dimension="1" Address_B1="0"
                        Send_Time="0"/>)"),
                ", section Transmit_PDO, row 1: the value of COB-ID is missing or not a number"},
        Refusal{"TooManyPdos", "PDO_CANopen.xml", pdoFile("", repeated(kPdoRow, 129)),
                ", section Transmit_PDO: more rows than the table of the device image holds, at "
                "most 128"},
        Refusal{"TooManyServerObjects", "SDO_Server_CANopen.xml",
                sdoFile("SDO_Server_CANopen", repeated("<row/>", 513), ""),
                ", section SDO_Read: more rows than the table of the device image holds, at "
                "most 512"},
        Refusal{"SectionMissing", "PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO/></PDO_CANopen>",
                " : missing section Transmit_PDO"},
        Refusal{"NotXml", "SDO_Server_CANopen.xml", "<SDO_Server_CANopen><SDO_Read>", " : "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessellor::image::testing

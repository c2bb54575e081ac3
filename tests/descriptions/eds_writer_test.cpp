/*
 * Checks generateEds byte for byte against fixed text: the header, the fixed object lists,
 * manufacturer objects built from the SDO server tables and PDO objects built from the PDO file.
 * Every generation uses the fixed instant kWhen so dates and times are stable, and expected text
 * is given with LF and turned into CR LF by crlf. Errors come back inside the Generated result;
 * writeGenerated then either writes the bytes or passes the error on without touching the target.
 * Formatting of time and date, and the SOURCE_DATE_EPOCH override of the generation instant, are
 * tested on their own.
 */
#include "descriptions/eds_writer.h"

#include <gtest/gtest.h>
#include <QFile>

#include "description_cases.h"
#include "descriptions/description_texts.h"
#include "descriptions/description_time.h"
#include "support/own_version.h"
#include "support/scoped_state.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

using testing::crlf;
using testing::FailureCase;
using testing::fixture;
using testing::ProjectFolder;

// 14:30 on 7 March 2024.
const QDateTime kWhen(QDate(2024, 3, 7), QTime(14, 30));

// File start up to the PDO counts, which follow it directly; the times show kWhen in twelve-hour
// form and the dates are month-day-year.
constexpr char kHead[] = R"([FileInfo]
FileName=EtherCAT_CANopen.eds
FileVersion=1
FileRevision=0
EDSVersion=4.0
Description=EtherCAT / CANopen - Converter
CreationTime=02:30PM
CreationDate=03-07-2024
CreatedBy=Kelvanor
ModificationTime=02:30PM
ModificationDate=03-07-2024
ModifiedBy=Kelvanor

[DeviceInfo]
VendorName=Kelvanor
VendorNumber=0x00
ProductName=EtherCAT / CANopen - Converter
ProductNumber=0x00000C41
RevisionNumber=0x0
OrderCode=GW52C41
BaudRate_10=1
BaudRate_20=1
BaudRate_50=1
BaudRate_125=1
BaudRate_250=1
BaudRate_500=1
BaudRate_800=0
BaudRate_1000=1
DynamicChannelsSupported=0
GroupMessaging=0
LSS_Supported=0
Granularity=0
SimpleBootUpSlave=1
SimpleBootUpMaster=0
)";

// Sections between the PDO counts and the optional object list; each test appends the
// SupportedObjects count of [OptionalObjects] right after it.
constexpr char kFixedLists[] = R"(
[Comments]
Lines=0

[DummyUsage]
Dummy0001=0
Dummy0002=0
Dummy0003=0
Dummy0004=0
Dummy0005=0
Dummy0006=0
Dummy0007=0

[MandatoryObjects]
SupportedObjects=3
1=0x1000
2=0x1001
3=0x1018

[OptionalObjects]
)";

// The eight optional entries that come before any PDO entries; PDO entries continue the numbering
// from 9.
constexpr char kOptionalFixed[] = R"(1=0x1005
2=0x1006
3=0x1008
4=0x1014
5=0x1016
6=0x1017
7=0x1029
8=0x1280
)";

// Fails the test and prints the rendered error when generation stops, then returns an empty array
// so later checks fail instead of dereferencing an error.
QByteArray edsOf(const ProjectFolder& project, const QDateTime& when = kWhen) {
    const Generated generated = generateEds(project.files(), when);
    EXPECT_TRUE(generated) << (generated ? "" : generated.error().render().toStdString());
    return generated ? *generated : QByteArray();
}

// The lines of section `name` (without brackets), up to the empty line that ends it.
QByteArray section(const QByteArray& eds, const char* name) {
    // The header must follow a line end, so the first section of the file, [FileInfo], is never
    // found this way.
    const QByteArray start = QByteArray("\r\n[") + name + "]\r\n";
    const qsizetype from = eds.indexOf(start);
    if (from < 0)
        return {};
    const qsizetype to = eds.indexOf("\r\n\r\n", from + 2);
    // Starts after the leading CR LF and keeps the last line's CR LF: for
    // "\r\n[A]\r\nx=1\r\n\r\n", from is 0, to is 10 and the result is "[A]\r\nx=1\r\n".
    return eds.mid(from + 2, to - from);
}

TEST(EdsWriter, EmptyProjectHoldsEveryFixedSection) {
    ProjectFolder project;
    // With no project files: zero PDOs, only the eight fixed optional objects, no manufacturer
    // objects, the communication sections from the fixture and one closing empty line.
    const QByteArray expected = crlf(kHead) + crlf("NrOfRXPDO=0\nNrOfTXPDO=0\n") +
                                crlf(kFixedLists) + crlf("SupportedObjects=8\n") +
                                crlf(kOptionalFixed) +
                                crlf("\n[ManufacturerObjects]\nSupportedObjects=0\n\n") +
                                crlf(fixture("eds_communication_objects.txt")) + crlf("\n");
    EXPECT_EQ(edsOf(project), expected);
}

// One receive PDO of two bytes, one transmit PDO of one byte and the object 0x2000 with three
// sub-indices, one from the write table: the whole file.
TEST(EdsWriter, PdosAndManufacturerObjectGiveTheWholeFile) {
    ProjectFolder project;
    project.write(
        "PDO_CANopen.xml",
        R"(<PDO_CANopen><Receive_PDO><row COB-ID="0x181" Dimension="2"/></Receive_PDO>)"
        R"(<Transmit_PDO><row COB-ID="$281" Dimension="1"/></Transmit_PDO></PDO_CANopen>)");
    // 8192 is 0x2000 in decimal, so both read rows and the write row join one object 0x2000 with
    // sub-indices 1, 3 and 2; the version comment after the root element must not disturb reading.
    project.write("SDO_Server_CANopen.xml",
                  R"(<SDO_Server_CANopen><SDO_Read>)"
                  R"(<row Index="0x2000" SubIndex="1" NByte="1"/>)"
                  R"(<row Index="8192" SubIndex="3" NByte="4"/></SDO_Read>)"
                  R"(<SDO_Write><row Index="0x2000" SubIndex="2" NByte="2"/></SDO_Write>)"
                  R"(</SDO_Server_CANopen>)" +
                      testing::kVersionComment);
    // One receive PDO adds 0x1400, 0x1600 and 0x7000, one transmit PDO adds 0x1800, 0x1A00 and
    // 0x7050: 8 + 6 = 14. The "$281" COB-ID is accepted like a 0x number.
    const QByteArray expected =
        crlf(kHead) + crlf("NrOfRXPDO=1\nNrOfTXPDO=1\n") + crlf(kFixedLists) +
        crlf("SupportedObjects=14\n") + crlf(kOptionalFixed) +
        crlf("9=0x1400\n10=0x1600\n11=0x1800\n12=0x1A00\n13=0x7000\n14=0x7050\n") +
        crlf("\n[ManufacturerObjects]\nSupportedObjects=1\n1=0x2000\n\n") +
        crlf(fixture("eds_communication_objects.txt")) + crlf(fixture("eds_pdo_objects.txt")) +
        crlf("\n");
    EXPECT_EQ(edsOf(project), expected);
}

TEST(EdsWriter, PdoValuesThatAreNotNumbersTakeTheirDefaults) {
    ProjectFolder project;
    project.write(
        "PDO_CANopen.xml",
        R"(<PDO_CANopen><Receive_PDO><row COB-ID="abc" Dimension=""/><row/></Receive_PDO>)"
        R"(<Transmit_PDO/></PDO_CANopen>)");
    const QByteArray eds = edsOf(project);
    EXPECT_TRUE(eds.contains("\r\nNrOfRXPDO=2\r\n"));
    // The second, attribute-less row has no COB-ID, so its section 1401sub1 falls back to
    // 0x00000000.
    EXPECT_TRUE(section(eds, "1401sub1").contains("DefaultValue=0x00000000\r\n"));
    // Without a Dimension, the second PDO's mapping has nine sub-entries and its data object a
    // sub-index 8, so the missing value counts as eight.
    EXPECT_TRUE(section(eds, "1601").contains("SubNumber=9\r\n"));
    EXPECT_TRUE(section(eds, "7001sub8").contains("ParameterName=c8\r\n"));
}

TEST(EdsWriter, ThirtyPdosUseTheLastLabels) {
    QByteArray rows;
    for (int i = 0; i < 30; ++i)
        rows += "<row COB-ID=\"1\" Dimension=\"1\"/>";
    ProjectFolder project;
    project.write("PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>" + rows +
                                         "</Receive_PDO><Transmit_PDO>" + rows +
                                         "</Transmit_PDO></PDO_CANopen>");
    const QByteArray eds = edsOf(project);
    // 30 receive and 30 transmit PDOs add three optional entries each: 8 + 3 × 60 = 188.
    EXPECT_TRUE(eds.contains("\r\n[OptionalObjects]\r\nSupportedObjects=188\r\n"));
    // The thirtieth data objects sit at 0x7000 + 0x1D and 0x7050 + 0x1D.
    EXPECT_TRUE(section(eds, "701Dsub1").contains("ParameterName=av1\r\n"));
    EXPECT_TRUE(section(eds, "706Dsub1").contains("ParameterName=cv1\r\n"));
    EXPECT_TRUE(section(eds, "706D").contains("ParameterName=TPDO30\r\n"));
}

// One manufacturer-object scenario: rows for the read and write tables, the expected
// [ManufacturerObjects] list, lines that named sections must contain and sections that must be
// absent.
struct ObjectCase {
    const char* name;
    const char* readRows;
    const char* writeRows;
    const char* expectedManufacturerList;
    std::vector<std::pair<const char*, const char*>> sectionContains;
    std::vector<const char*> absentSections;
};

void PrintTo(const ObjectCase& c, std::ostream* out) {
    *out << c.name;
}

class EdsManufacturerObjects : public ::testing::TestWithParam<ObjectCase> {};

TEST_P(EdsManufacturerObjects, AreWrittenAsConfigured) {
    ProjectFolder project;
    // Both tables are always written, even when empty, since a missing table stops the generation
    // (see MissingSection below).
    project.write("SDO_Server_CANopen.xml", QByteArray("<SDO_Server_CANopen><SDO_Read>") +
                                                GetParam().readRows + "</SDO_Read><SDO_Write>" +
                                                GetParam().writeRows +
                                                "</SDO_Write></SDO_Server_CANopen>");
    const QByteArray eds = edsOf(project);
    EXPECT_TRUE(eds.contains(crlf(GetParam().expectedManufacturerList)));
    for (const auto& [name, line] : GetParam().sectionContains)
        EXPECT_TRUE(section(eds, name).contains(crlf(line))) << name << ": " << line;
    for (const char* name : GetParam().absentSections)
        EXPECT_TRUE(section(eds, name).isEmpty()) << name;
}

// A SubIndex 0 row adds no section of its own, so SubNumber 2 is sub0 plus sub5. Objects are
// listed in the order their index first appears, read table before write table. Sub-index 10 is
// named "subA" in hex, sub0 holds 0x0A and NByte 3 gives DataType 0x0007. In the duplicate case
// sub0 holds 0x04, the highest sub-index rather than the count 2; NByte 2 gives 0x0006 and NByte 1
// gives 0x0005; sub2 is rw because a write row has it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdsManufacturerObjects,
    ::testing::Values(ObjectCase{"SubIndexZeroIsNotGenerated",
                                 R"(<row Index="0x3000" SubIndex="5" NByte="1"/>)"
                                 R"(<row Index="0x3000" SubIndex="0" NByte="1"/>)",
                                 "",
                                 "SupportedObjects=1\n1=0x3000\n",
                                 {{"3000", "SubNumber=2\n"},
                                  {"3000sub0", "ParameterName=Application Variable\n"},
                                  {"3000sub5", "ParameterName=Application Variable\n"}},
                                 {}},
                      ObjectCase{"IndicesKeepTheirFirstSeenOrder",
                                 R"(<row Index="0x3000" SubIndex="1" NByte="1"/>)"
                                 R"(<row Index="0x2000" SubIndex="1" NByte="1"/>)",
                                 R"(<row Index="0x2500" SubIndex="1" NByte="1"/>)"
                                 R"(<row Index="0x3000" SubIndex="2" NByte="1"/>)",
                                 "SupportedObjects=3\n1=0x3000\n2=0x2000\n3=0x2500\n",
                                 {{"3000", "SubNumber=3\n"}},
                                 {}},
                      ObjectCase{"SubIndexTenIsWrittenA",
                                 R"(<row Index="0x5FFF" SubIndex="0x0A" NByte="3"/>)",
                                 "",
                                 "SupportedObjects=1\n1=0x5FFF\n",
                                 {{"5FFFsub0", "DefaultValue=0x0A\n"},
                                  {"5FFFsubA", "DataType=0x0007\nLowLimit=0x00000000\n"}},
                                 {}},
                      // The same sub-index in several rows is one section: its size from its first
                      // row, read-only only when no row of it is in the write table.
                      ObjectCase{"DuplicateSubIndicesAreWrittenOnce",
                                 R"(<row Index="0x2000" SubIndex="4" NByte="1"/>)"
                                 R"(<row Index="0x2000" SubIndex="2" NByte="2"/>)"
                                 R"(<row Index="0x2000" SubIndex="4" NByte="4"/>)"
                                 R"(<row Index="0x2000" SubIndex="2" NByte="1"/>)",
                                 R"(<row Index="0x2000" SubIndex="2" NByte="4"/>)",
                                 "SupportedObjects=1\n1=0x2000\n",
                                 {{"2000", "SubNumber=3\n"},
                                  {"2000sub0", "DefaultValue=0x04\n"},
                                  {"2000sub2", "DataType=0x0006\n"},
                                  {"2000sub2", "AccessType=rw\n"},
                                  {"2000sub4", "DataType=0x0005\n"},
                                  {"2000sub4", "AccessType=ro\n"}},
                                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A sub-index present in both tables yields one section and is counted once: sub0 plus sub1 gives
// SubNumber 2.
TEST(EdsWriter, DuplicateSubIndexSectionAppearsOnce) {
    ProjectFolder project;
    project.write("SDO_Server_CANopen.xml",
                  R"(<SDO_Server_CANopen><SDO_Read><row Index="0x2000" SubIndex="1" NByte="1"/>)"
                  R"(</SDO_Read><SDO_Write><row Index="0x2000" SubIndex="1" NByte="2"/>)"
                  R"(</SDO_Write></SDO_Server_CANopen>)");
    const QByteArray eds = edsOf(project);
    EXPECT_EQ(eds.count("[2000sub1]"), 1);
    EXPECT_TRUE(section(eds, "2000").contains("SubNumber=2\r\n"));
}

TEST(EdsTimeText, FollowsTheTwelveHourRules) {
    // Hour 12 is written as 12 only at minute zero, with AM, and as 00 with PM for other minutes;
    // hour 0 stays 00 with AM; later hours drop twelve and keep two digits.
    const std::pair<QTime, const char*> cases[] = {
        {QTime(9, 5), "09:05AM"},  {QTime(14, 30), "02:30PM"}, {QTime(12, 0), "12:00AM"},
        {QTime(12, 5), "00:05PM"}, {QTime(12, 30), "00:30PM"}, {QTime(23, 59), "11:59PM"},
        {QTime(0, 0), "00:00AM"},  {QTime(0, 15), "00:15AM"},  {QTime(13, 0), "01:00PM"},
    };
    for (const auto& [time, text] : cases)
        EXPECT_EQ(edsTimeText(time), QString::fromLatin1(text)) << text;
    EXPECT_EQ(edsDateText(QDate(2024, 3, 7)), u"03-07-2024");
    // Years are not cut to four digits.
    EXPECT_EQ(edsDateText(QDate(12345, 11, 30)), u"11-30-12345");
}

TEST(DescriptionTime, SourceDateEpochGivesThatInstantInUtc) {
    {
        // 1709821800 seconds is the instant of kWhen read as UTC, and the result keeps the UTC
        // spec instead of turning into local time.
        const testing::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1709821800");
        const QDateTime reproducible = descriptionTime();
        EXPECT_EQ(reproducible.timeSpec(), Qt::UTC);
        EXPECT_EQ(reproducible, QDateTime(QDate(2024, 3, 7), QTime(14, 30), Qt::UTC));
    }
    // Not a number, or an instant beyond the calendar: the clock.
    for (const char* epoch : {"soon", "9223372036854775807"}) {
        // Text that is not a number, and the largest 64-bit value, both fall back to the current
        // local clock, which must still be a valid time.
        const testing::ScopedEnvironment unusable("SOURCE_DATE_EPOCH", epoch);
        EXPECT_EQ(descriptionTime().timeSpec(), Qt::LocalTime) << epoch;
        EXPECT_TRUE(descriptionTime().isValid()) << epoch;
    }
    // With the variable unset, the local clock is used as well.
    const testing::ScopedEnvironment none("SOURCE_DATE_EPOCH", std::nullopt);
    EXPECT_EQ(descriptionTime().timeSpec(), Qt::LocalTime);
}

// Generation errors: the message names the file and, where there is one, the row and value.
class EdsFailures : public ::testing::TestWithParam<FailureCase> {};

// Generation must fail with the case's message filled in with the file's native path.
TEST_P(EdsFailures, StopTheGenerationAndLeaveTheTargetAlone) {
    ProjectFolder project;
    project.write(GetParam().file, GetParam().content);
    project.write("out.eds", "old");
    const Generated generated = generateEds(project.files(), kWhen);
    ASSERT_FALSE(generated);
    EXPECT_EQ(generated.error().render(), GetParam().expected(project));

    // Given a failed result, writeGenerated returns that same error and the target keeps "old".
    EXPECT_EQ(writeGenerated(project.filePath("out.eds"), generated).error(), generated.error());
    QFile out(project.filePath("out.eds"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), "old");
}

// A server file whose first row is valid, so the row under test is always row 2 of SDO_Read.
QByteArray sdoFile(const char* readRow) {
    return QByteArray(
               "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" "
               "NByte=\"1\"/>") +
           readRow + "</SDO_Read><SDO_Write/></SDO_Server_CANopen>";
}

// A PDO file with `count` identical transmit rows and no receive rows, used on both sides of the
// 30-row limit.
QByteArray pdoRows(int count) {
    QByteArray rows = "<PDO_CANopen><Receive_PDO/><Transmit_PDO>";
    for (int i = 0; i < count; ++i)
        rows += "<row COB-ID=\"1\" Dimension=\"1\"/>";
    return rows + "</Transmit_PDO></PDO_CANopen>";
}

// A missing NByte is reported with an empty value; 0x12000 needs 17 bits; 0x7000 is the index of
// the first receive PDO data object; 256 is one past an 8-bit sub-index; Dimension 9 is one past
// 8; 0x800 is one past 0x7FF, the largest 11-bit value. The broken PDO file is 26 characters long,
// so the parser reports column 27, one past its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdsFailures,
    ::testing::Values(
        FailureCase{"SubIndexNotAnInteger", "SDO_Server_CANopen.xml",
                    sdoFile(R"(<row Index="0x2000" SubIndex="1x" NByte="1"/>)"),
                    "Error in the file %1, section SDO_Read, row 2: the value \"1x\" of "
                    "SubIndex is not an integer"},
        FailureCase{"MissingNByte", "SDO_Server_CANopen.xml",
                    sdoFile(R"(<row Index="0x2000" SubIndex="1"/>)"),
                    "Error in the file %1, section SDO_Read, row 2: the value \"\" of NByte is "
                    "not an integer"},
        FailureCase{"IndexBeyondSixteenBits", "SDO_Server_CANopen.xml",
                    sdoFile(R"(<row Index="0x12000" SubIndex="1" NByte="1"/>)"),
                    "Error in the file %1, section SDO_Read, row 2: the value \"0x12000\" of "
                    "Index is out of range"},
        // A manufacturer object there would repeat a section the file already holds.
        FailureCase{"IndexOfACommunicationObject", "SDO_Server_CANopen.xml",
                    sdoFile(R"(<row Index="0x1000" SubIndex="1" NByte="1"/>)"),
                    "Error in the file %1, section SDO_Read, row 2: the value \"0x1000\" of "
                    "Index is out of range"},
        FailureCase{"IndexOfAPdoDataObject", "SDO_Server_CANopen.xml",
                    sdoFile(R"(<row Index="0x7000" SubIndex="1" NByte="1"/>)"),
                    "Error in the file %1, section SDO_Read, row 2: the value \"0x7000\" of "
                    "Index is out of range"},
        FailureCase{"SubIndexBeyondEightBits", "SDO_Server_CANopen.xml",
                    sdoFile(R"(<row Index="0x2000" SubIndex="256" NByte="1"/>)"),
                    "Error in the file %1, section SDO_Read, row 2: the value \"256\" of "
                    "SubIndex is out of range"},
        FailureCase{"DimensionAboveEight", "PDO_CANopen.xml",
                    R"(<PDO_CANopen><Receive_PDO><row COB-ID="1" Dimension="9"/></Receive_PDO>)"
                    R"(<Transmit_PDO/></PDO_CANopen>)",
                    "Error in the file %1, section Receive_PDO, row 1: the value \"9\" of "
                    "Dimension is out of range"},
        FailureCase{"CobIdBeyondElevenBits", "PDO_CANopen.xml",
                    R"(<PDO_CANopen><Receive_PDO/><Transmit_PDO><row COB-ID="0x800" )"
                    R"(Dimension="1"/></Transmit_PDO></PDO_CANopen>)",
                    "Error in the file %1, section Transmit_PDO, row 1: the value \"0x800\" of "
                    "COB-ID is out of range"},
        FailureCase{"MorePdosThanTheSummaryHolds", "PDO_CANopen.xml", pdoRows(31),
                    "Error in the file %1, section Transmit_PDO: more than 30 rows"},
        FailureCase{"BrokenXml", "PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>",
                    "Error! Cannot read the file %1 : line 1, column 27 : the document ends too "
                    "early: its root element is missing or not closed"},
        FailureCase{"MissingSection", "SDO_Server_CANopen.xml",
                    "<SDO_Server_CANopen><SDO_Read/></SDO_Server_CANopen>",
                    "Error! Cannot read the file %1 : missing section SDO_Write"}),
    [](const auto& info) { return std::string(info.param.name); });

// Exactly 30 rows is accepted, while 31 fails in EdsFailures.
TEST(EdsWriter, ThirtyPdosAreAccepted) {
    ProjectFolder project;
    project.write("PDO_CANopen.xml", pdoRows(30));
    EXPECT_TRUE(generateEds(project.files(), kWhen).ok());
}

// A successful result replaces the old content completely, with no old bytes left behind the new
// ones.
TEST(EdsWriter, WritesTheWholeFileOverAnOldOne) {
    ProjectFolder project;
    project.write("out.eds", "old");
    const Generated generated = generateEds(project.files(), kWhen);
    EXPECT_TRUE(writeGenerated(project.filePath("out.eds"), generated));
    QFile out(project.filePath("out.eds"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), *generated);
}

// The parent folder does not exist, so writing fails: the error's first text is the cannot-write
// message and its rendering includes the target path.
TEST(EdsWriter, UnwritableTargetIsReported) {
    ProjectFolder project;
    const QString target = project.filePath("missing-folder/out.eds");
    const Message error = writeGenerated(target, generateEds(project.files(), kWhen)).error();
    EXPECT_EQ(error.firstText(), texts::kCannotWriteFile);
    EXPECT_TRUE(error.render().contains(target));
}

}  // namespace
}  // namespace tessellor

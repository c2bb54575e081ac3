/*
 * Tests the reader of CANopen device files (EDS and DCF). readEds turns the bytes of a file into
 * an EdsDevice, whose variables are looked up by index and sub-index, together with a list of
 * problems that each name a line of the file. readEdsNumber turns a value's text into a constant
 * plus an optional $NODEID term. Most cases are tables in which each entry holds a whole small
 * file and what reading it must give. problemsOf renders the problems in order so they can be
 * compared as strings. The generator helpers build small texts that expand past the reader's
 * limits, so that refusal can be tested.
 */
#include "eds/eds_device.h"

#include <gtest/gtest.h>

#include <limits>

#include "eds/eds_number.h"
#include "eds/eds_texts.h"
#include "support/qt_printers.h"
#include "text/text_indices.h"

namespace tessellor::eds {
namespace {

// What one variable of a read file should be.
struct VariableCase {
    // Passed to SCOPED_TRACE, so a failing check names the feature under test.
    const char* title;
    // Written with LF endings; the test turns each LF into CRLF before reading, while a text that
    // uses CR alone has no LF and stays as it is.
    const char* text;
    quint16 index;
    quint8 sub;
    const char* name;
    quint16 dataType;
    // Expected sizeInBytes of the variable: 2 for type 0x0006, 4 for 0x0007, 1 for 0x0005 and 0
    // for the string type 0x0009 in this table.
    int size;
    Access access;
    bool pdoMapping;
    // Compared as text in the form the file wrote it, so "0x99" stays hexadecimal rather than
    // becoming 153.
    const char* value;
};

// One file feature each; every text is a whole small device file.
const VariableCase kVariableCases[] = {
    {"a plain variable",
     "[1017]\nParameterName=Heartbeat\nObjectType=0x7\nDataType=0x0006\n"
     "AccessType=rw\nDefaultValue=1000\nPDOMapping=0\n",
     0x1017, 0, "Heartbeat", 0x0006, 2, Access::ReadWrite, false, "1000"},
    {"keys, values and section names in any case",
     "[6041]\nparametername=Statusword\nDATATYPE=0x0006\nAccessType=RO\npdomapping=1\n", 0x6041, 0,
     "Statusword", 0x0006, 2, Access::ReadOnly, true, ""},
    {"a record's sub-index, section name in lower case",
     "[1018]\nParameterName=Identity\nObjectType=0x9\nSubNumber=1\n[1018sub1]\n"
     "ParameterName=Vendor\nDataType=0x0007\nAccessType=ro\nDefaultValue=0x99\n",
     0x1018, 1, "Vendor", 0x0007, 4, Access::ReadOnly, false, "0x99"},
    {"a sub-index written in hexadecimal",
     "[2000]\nParameterName=Table\nObjectType=0x8\n[2000subA]\nParameterName=Tenth\n"
     "DataType=0x0003\nAccessType=rwr\nPDOMapping=1\n",
     0x2000, 10, "Tenth", 0x0003, 2, Access::ReadWriteInput, true, ""},
    {"a compact array: the entries take the object's keys and a name of the Name section",
     "[1003]\nParameterName=Errors\nObjectType=0x8\nDataType=0x0007\nAccessType=ro\n"
     "CompactSubObj=3\n[1003Name]\nNrOfEntries=1\n2=Older error\n",
     0x1003, 2, "Older error", 0x0007, 4, Access::ReadOnly, false, ""},
    {"a compact array entry without a name takes the object's name and its sub-index",
     "[1003]\nParameterName=Errors\nObjectType=0x8\nDataType=0x0007\nAccessType=ro\n"
     "CompactSubObj=3\n",
     0x1003, 3, "Errors 3", 0x0007, 4, Access::ReadOnly, false, ""},
    {"a compact array's sub-index 0 counts the entries",
     "[1003]\nParameterName=Errors\nObjectType=0x8\nDataType=0x0007\nAccessType=rw\n"
     "CompactSubObj=3\n",
     0x1003, 0, "NrOfObjects", 0x0005, 1, Access::ReadOnly, false, "3"},
    {"a DCF's configured value wins over the default",
     "[1017]\nParameterName=Heartbeat\nDataType=0x0006\nAccessType=rw\nDefaultValue=0\n"
     "ParameterValue=500\n",
     0x1017, 0, "Heartbeat", 0x0006, 2, Access::ReadWrite, false, "500"},
    {"rww, comments and blanks around keys and values",
     "; a comment\n[6040]\n  ParameterName = Controlword  \n# another\nDataType=0x0006\n"
     "AccessType=rww\nPDOMapping=1\n",
     0x6040, 0, "Controlword", 0x0006, 2, Access::ReadWriteOutput, true, ""},
    {"a string has no fixed size; const",
     "[1008]\nParameterName=Device name\nDataType=0x0009\nAccessType=const\nDefaultValue=D12\n",
     0x1008, 0, "Device name", 0x0009, 0, Access::Constant, false, "D12"},
    {"lines ended by CR alone",
     "[1017]\rParameterName=Heartbeat\rDataType=0x0006\rAccessType=rw\rDefaultValue=7\r", 0x1017, 0,
     "Heartbeat", 0x0006, 2, Access::ReadWrite, false, "7"},
    {"Ctrl-Z at the end of the file",
     "[1017]\nParameterName=Heartbeat\nDataType=0x0006\nAccessType=rw\nDefaultValue=7\n\x1A\x1A",
     0x1017, 0, "Heartbeat", 0x0006, 2, Access::ReadWrite, false, "7"},
    {"a comment after a value",
     "[6040]\nParameterName=Controlword\nDataType=0x0006\nAccessType=rw\n"
     "DefaultValue=0x3ED ; prevent homing\nPDOMapping=1\t;mappable\n",
     0x6040, 0, "Controlword", 0x0006, 2, Access::ReadWrite, true, "0x3ED"},
    {"an empty configured value leaves the default standing",
     "[1017]\nParameterName=Heartbeat\nDataType=0x0006\nAccessType=rw\nDefaultValue=100\n"
     "ParameterValue=\n",
     0x1017, 0, "Heartbeat", 0x0006, 2, Access::ReadWrite, false, "100"},
};

TEST(EdsReader, ReadsEachFeatureOfTheFile) {
    for (const VariableCase& c : kVariableCases) {
        SCOPED_TRACE(c.title);
        // Every case is read as CRLF text, as device makers' files usually are.
        const Result<EdsDevice> device = readEds(QByteArray(c.text).replace("\n", "\r\n"));
        // The streamed message is only evaluated when the assertion fails, so error() is touched
        // only for a failed read.
        ASSERT_TRUE(device.ok()) << device.error().render().toStdString();
        // problems[0] is indexed only when the list is not empty, because the message is built
        // only on failure.
        EXPECT_TRUE(device->problems.empty()) << device->problems[0].render().toStdString();
        // A null result means no variable at that index and sub-index; ASSERT_NE returns from the
        // whole test body, so the remaining cases are skipped too.
        const EdsVariable* variable = device->variable(c.index, c.sub);
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(variable->name, QString::fromUtf8(c.name));
        EXPECT_EQ(variable->dataType, c.dataType);
        EXPECT_EQ(variable->sizeInBytes(), c.size);
        EXPECT_EQ(variable->access, c.access);
        EXPECT_EQ(variable->pdoMapping, c.pdoMapping);
        EXPECT_EQ(variable->value, QString::fromUtf8(c.value));
    }
}

// The second member of EdsNumber is 1 when $NODEID is added and 0 otherwise. Octal is read too:
// "0600" is 6×64 = 384, while "08" is refused because 8 is no octal digit.
TEST(EdsNumbers, ReadDecimalHexadecimalOctalAndTheNodeId) {
    const struct {
        const char* text;
        // nullopt means the text is no number at all.
        std::optional<EdsNumber> number;
    } cases[] = {
        {"384", EdsNumber{384, 0}},
        {"0x180", EdsNumber{384, 0}},
        {"0X1a", EdsNumber{26, 0}},
        {"0600", EdsNumber{384, 0}},
        {"0", EdsNumber{0, 0}},
        {"-5", EdsNumber{-5, 0}},
        {"$NODEID+0x180", EdsNumber{0x180, 1}},
        {" 0x180 + $nodeId ", EdsNumber{0x180, 1}},
        {"$NODEID+0x80000300", EdsNumber{0x80000300, 1}},
        {"0xFFFFFFFFFFFFFFFF", EdsNumber{-1, 0}},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"08", std::nullopt},
        {"12abc", std::nullopt},
        {"$NODEID*2", std::nullopt},
        {"0x10000000000000000", std::nullopt},
        {"1+", std::nullopt},
        // Sums that leave the 64-bit range are no number.
        {"0x7FFFFFFFFFFFFFFF+1", std::nullopt},
        {"-0x7FFFFFFFFFFFFFFF-2", std::nullopt},
        {"0x7FFFFFFFFFFFFFFF+$NODEID", EdsNumber{0x7FFFFFFFFFFFFFFF, 1}},
        // An unsigned value beyond the signed range keeps its bits alone, never in a sum.
        {"0xFFFFFFFFFFFFFF00+0x281", std::nullopt},
        {"-0xFFFFFFFFFFFFFFFF", std::nullopt},
        // Digits are ASCII.
        {"\u0661\u0660", std::nullopt},
        {"0x\uFF11", std::nullopt},
    };
    // The text is streamed after the check so that a failure shows which input was misread.
    for (const auto& c : cases)
        EXPECT_EQ(readEdsNumber(QString::fromUtf8(c.text)), c.number) << c.text;
    // at(n) evaluates the number for node ID n: 0x180 + 5 = 0x185.
    EXPECT_EQ(readEdsNumber(u"$NODEID+0x180")->at(5), 0x185);
    // 1 + 0x7FFFFFFFFFFFFFFF leaves the qint64 range, so the evaluated number is nullopt even
    // though the text itself read.
    EXPECT_EQ(readEdsNumber(u"$NODEID+0x7FFFFFFFFFFFFFFF")->at(1), std::nullopt);
    // -1 - 0x7FFFFFFFFFFFFFFF is exactly -2^63, the smallest qint64, so this sum stays in range.
    EXPECT_EQ(readEdsNumber(u"-$NODEID-0x7FFFFFFFFFFFFFFF")->at(1),
              std::numeric_limits<qint64>::min());
}

// The rendered problems of a file, in order.
std::vector<std::string> problemsOf(const QByteArray& text) {
    // The file is read as given, without turning LF into CRLF.
    const Result<EdsDevice> device = readEds(text);
    std::vector<std::string> problems;
    // When readEds refuses the file, the list stays empty.
    if (device) {
        for (const Message& problem : device->problems)
            problems.push_back(problem.render().toStdString());
    }
    return problems;
}

// Problems found by different steps of reading come out sorted by line. The section
// [OptionalObjects] promises three entries but gives two, so it is reported as lacking the key 3.
// [ManufacturerObjects] promises 999999999 and only its first missing key, 2, is named. The
// section [1003] gets two problems on one line, one for each missing key.
TEST(EdsReader, NamesTheLineOfWhatItCannotRead) {
    const char* text =
        "key=before any section\n"                                          // 1
        "[OptionalObjects]\nSupportedObjects=3\n1=0x1000\n2=0x3000\n"       // 2-5
        "[1000]\nParameterName=Type\nDataType=0x0007\nAccessType=ro\n"      // 6-9
        "this line is broken\n"                                             // 10
        "DataType=0x0005\n"                                                 // 11
        "[1001]\nParameterName=Register\nDataType=0x00X5\nAccessType=rx\n"  // 12-15
        "[1000]\nParameterName=Again\n"                                     // 16-17
        "[1002sub1]\nParameterName=Orphan\nDataType=5\nAccessType=ro\n"     // 18-21
        "[1003]\nParameterName=No type\n"                                   // 22-23
        "[ManufacturerObjects]\nSupportedObjects=999999999\n1=0x1000\n";    // 24-26
    // In line order, whatever step of the reading found them.
    const std::vector<std::string> expected = {
        "line 1: a key=value pair before the first section; left out",
        "line 2: the section [OptionalObjects] lacks the key 3",
        "line 5: the object 0x3000 is listed but has no section",
        "line 10: not a section name, a key=value pair or a comment; left out",
        "line 11: the key DataType appears a second time in its section; left out",
        "line 14: the value of DataType is not understood: 0x00X5",
        "line 15: the value of AccessType is not understood: rx",
        "line 16: the section [1000] appears a second time; left out",
        "line 18: the section [1002sub1] belongs to no object; left out",
        "line 22: the section [1003] lacks the key DataType",
        "line 22: the section [1003] lacks the key AccessType",
        "line 24: the section [ManufacturerObjects] lacks the key 2",
    };
    // The broken tenth line starts no section, so the DataType after it still belongs to [1000]
    // and repeats the key given on the eighth line.
    EXPECT_EQ(problemsOf(text), expected);
}

// One small file each: what the reader cannot take is a problem naming its line, never cut,
// wrapped or dropped without a word.
TEST(EdsReader, ReportsWhatItDoesNotTake) {
    // Gives each section the three keys a variable needs, so that the only problem in a case is
    // the one under test.
    const char* const kVar = "ParameterName=V\nDataType=0x0007\nAccessType=ro\n";
    const struct {
        const char* title;
        // Several texts are built by concatenation, so this field is a QByteArray rather than a
        // const char*.
        QByteArray text;
        // Empty for a case that must read with no problem at all.
        std::vector<std::string> problems;
    } cases[] = {
        {"a data type above 16 bits",
         "[2000]\nParameterName=V\nDataType=0x10007\nAccessType=ro\n",
         {"line 3: the value of DataType does not fit in 16 bits: 0x10007"}},
        {"a negative data type",
         "[2000]\nParameterName=V\nDataType=-1\nAccessType=ro\n",
         {"line 3: the value of DataType does not fit in 16 bits: -1"}},
        {"an object type above 8 bits",
         QByteArray("[2000]\nObjectType=0x107\n") + kVar,
         {"line 2: the value of ObjectType does not fit in 8 bits: 0x107"}},
        {"an object list entry above 0xFFFF",
         QByteArray("[OptionalObjects]\nSupportedObjects=1\n1=0x12000\n[2000]\n") + kVar,
         {"line 3: the value of 1 does not fit in 16 bits: 0x12000"}},
        {"sections that place nothing",
         QByteArray("[12345]\n[6041sub100]\n[6041subZZ]\n[0x60]\n[6041]\n") + kVar,
         {"line 1: the section [12345] names no object or sub-index that can be placed; left out",
          "line 2: the section [6041sub100] names no object or sub-index that can be placed; "
          "left out",
          "line 3: the section [6041subZZ] names no object or sub-index that can be placed; left "
          "out",
          "line 4: the section [0x60] names no object or sub-index that can be placed; left out"}},
        {"a compact array of more than 255 entries",
         QByteArray("[1003]\nObjectType=0x8\nCompactSubObj=256\n") + kVar,
         {"line 3: the value of CompactSubObj does not fit in 8 bits: 256"}},
        {"a record that promises sub-indices it does not describe",
         QByteArray("[1018]\nParameterName=Identity\nObjectType=0x9\nSubNumber=3\n[1018sub0]\n") +
             kVar + "[1018sub1]\n" + kVar,
         {"line 1: the object 0x1018 promises 3 sub-indices (SubNumber) but describes 2"}},
        {"a name of digits that are not ASCII is no object, but another kind of section",
         QByteArray("[\xD9\xA1\xD9\xA0\xD9\xA0\xD9\xA0]\n[1000]\n") + kVar,
         {}},
        {"names and values of an object that is no compact array",
         QByteArray("[2000]\n") + kVar + "[2000Name]\n1=A\n[2001Value]\n1=5\n",
         {"line 5: the section [2000Name] names no object or sub-index that can be placed; left "
          "out",
          "line 7: the section [2001Value] names no object or sub-index that can be placed; left "
          "out"}},
        {"a node ID no device can have",
         QByteArray("[DeviceComissioning]\nNodeID=0x181\n[1000]\n") + kVar,
         {"line 2: the value of NodeID is not a node ID from 1 to 127: 0x181"}},
        {"a PDO mapping flag other than 0 or 1",
         QByteArray("[1000]\n") + kVar + "PDOMapping=0x100\n",
         {"line 5: the value of PDOMapping is neither 0 nor 1: 0x100"}},
        {"a long value is quoted in part",
         QByteArray("[1000]\nParameterName=V\nDataType=0x") + QByteArray(200, 'G') +
             "\nAccessType=ro\n",
         {"line 3: the value of DataType is not understood: 0x" + std::string(98, 'G') + "..."}},
        {"one sub-index named twice",
         QByteArray("[1018]\nParameterName=Identity\nObjectType=0x9\nSubNumber=1\n[1018sub1]\n") +
             kVar + "[1018sub01]\n" + kVar,
         {"line 9: the section [1018sub01] appears a second time; left out"}},
    };
    // In the long-value case, 200 G's are quoted as "0x" plus 98 G's and "...", which makes 100
    // characters of the value before the ellipsis.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(problemsOf(c.text), c.problems);
    }
}

// A file of nothing but broken lines lists its first thousand problems and counts the rest.
TEST(EdsReader, ListsTheFirstThousandProblems) {
    // The four key lines make a valid object, so the broken lines that follow are problems rather
    // than a reason to refuse the file.
    QByteArray text = "[1000]\nParameterName=Type\nDataType=0x0007\nAccessType=ro\n";
    for (int line = 0; line < 1500; ++line)
        text += "broken\n";
    const std::vector<std::string> problems = problemsOf(text);
    // 1000 listed problems plus one summary line gives 1001 entries.
    ASSERT_EQ(problems.size(), 1001u);
    EXPECT_EQ(problems[0], "line 5: not a section name, a key=value pair or a comment; left out");
    // 1500 broken lines minus 1000 listed leaves 500.
    EXPECT_EQ(problems.back(), "and 500 further problems, not listed");
}

// `count` compact arrays of 255 entries each.
QByteArray manyCompactArrays(int count) {
    // Each array declares 255 entries, so 4096 arrays make 4096 × 255 = 1,044,480 sub-indices from
    // a text of a few hundred kilobytes.
    QByteArray text;
    for (int index = 0; index < count; ++index) {
        // Indices run from 0x2000 upward and are written in lower-case hexadecimal, which the
        // reader accepts because section names are read in any case.
        text +=
            "[" + QByteArray::number(0x2000 + index, 16) +
            "]\nParameterName=A\nObjectType=0x8\nDataType=7\nAccessType=ro\nCompactSubObj=255\n";
    }
    return text;
}

// `count` compact arrays of 255 entries whose names repeat one of `length` characters.
QByteArray compactArraysNamed(int count, int length) {
    // An entry without a name in a Name section takes the object's name, so 390 × 255 entries each
    // repeat 20000 characters, which is about 1.99 billion characters in all.
    QByteArray text;
    for (int index = 0; index < count; ++index) {
        text += "[" + QByteArray::number(0x2000 + index, 16) +
                "]\nParameterName=" + QByteArray(length, 'n') +
                "\nObjectType=0x8\nDataType=7\nAccessType=ro\nCompactSubObj=255\n";
    }
    return text;
}

// Each case must make readEds fail, and the first text of its error must be the expected reason.
TEST(EdsReader, RefusesWhatIsNoDeviceFile) {
    const struct {
        const char* title;
        QByteArray bytes;
        // The id of a text from eds_texts.h, compared with the error's first text.
        int reason;
    } cases[] = {
        {"binary bytes", QByteArray("[1000]\nParameterName=A\0B\n", 25), texts::kEdsNotText},
        {"no object", QByteArray("[FileInfo]\nFileName=x.eds\n"), texts::kEdsNoObject},
        {"an XML file", QByteArray("<?xml version=\"1.0\"?>\n<EtherCATInfo/>\n"),
         texts::kEdsNoObject},
        {"empty", QByteArray(), texts::kEdsNoObject},
        {"a small text that expands to a million sub-indices", manyCompactArrays(4096),
         texts::kEdsTooManySubIndices1},
        {"compact arrays that repeat a long name", compactArraysNamed(390, 20000),
         texts::kEdsTooMuchText1},
        {"a compact array that repeats a long value",
         "[2000]\nParameterName=A\nObjectType=0x8\nDataType=9\nAccessType=ro\n"
         "CompactSubObj=255\nDefaultValue=" +
             QByteArray(4'000'000, 'x') + "\n",
         texts::kEdsTooMuchText1},
    };
    for (const auto& c : cases) {
        const Result<EdsDevice> device = readEds(c.bytes);
        // The title is streamed so that a failure names its case; ASSERT_FALSE ends the whole test
        // on the first failure.
        ASSERT_FALSE(device.ok()) << c.title;
        EXPECT_EQ(device.error().firstText(), c.reason) << c.title;
    }
}

TEST(EdsReader, ReadsADeviceMakersFile) {
    // TESSELLOR_FIXTURES is a path prefix given at build time; readEdsFile reads from disk instead
    // of from bytes.
    const Result<EdsDevice> device = readEdsFile(TESSELLOR_FIXTURES "/eds_drive_d12.eds");
    ASSERT_TRUE(device.ok()) << device.error().render().toStdString();
    EXPECT_TRUE(device->problems.empty()) << device->problems[0].render().toStdString();
    EXPECT_EQ(device->productName, u"Drive D12");
    EXPECT_EQ(device->vendorName, u"Example Motion");
    // The file is Windows-1252, as device makers' tools write it.
    EXPECT_EQ(device->variable(0x2001, 0)->name, u"Motor temperature \u00B0C");
    EXPECT_EQ(device->variable(0x1003, 1)->name, u"Newest error");
    // The stored value is text, so it is read again as a number to check that it holds the
    // constant 1000.
    EXPECT_EQ(readEdsNumber(device->variable(0x1017, 0)->value)->constant, 1000);
    std::vector<quint16> indices;
    for (const EdsObject& object : device->objects)
        indices.push_back(object.index);
    // The expected indices are listed in ascending order, including the PDO communication and
    // mapping objects of the fixture.
    const std::vector<quint16> expected = {0x1000, 0x1001, 0x1003, 0x1017, 0x1018, 0x1400,
                                           0x1401, 0x1600, 0x1601, 0x1800, 0x1801, 0x1A00,
                                           0x1A01, 0x2000, 0x2001, 0x6040, 0x6041};
    EXPECT_EQ(indices, expected);
}

}  // namespace
}  // namespace tessellor::eds

/*
 * Tests generateEsi, which builds the EtherCAT description from ParGen.xml for identity and node
 * address and from EtherCAT_Slave.xml for the process data variables. Helpers compose those two
 * XML files from plain strings, and esiOf fails the test with the rendered error when generation
 * stops. Checks run from the whole file against a fixture down to single rules: the type table of
 * esiEntry, padding of bit runs to whole bytes, 16 variables per PDO, the outputs sync manager
 * address from outputsStartAddress and the embedded vendor bitmap.
 */
#include "descriptions/esi_writer.h"

#include <gtest/gtest.h>
#include <QtEndian>

#include "description_cases.h"
#include "descriptions/vendor_image.h"
#include "support/own_version.h"

namespace tessellor {
namespace {

using testing::crlf;
using testing::FailureCase;
using testing::fixture;
using testing::ProjectFolder;

// The arguments are inserted raw, so callers pass entities already escaped; the version comment
// follows the root element.
QByteArray parGen(const char* name, const char* revision, const char* alias) {
    return QByteArray("<Par_Gen><EtherCAT_Slave_Revision_Number>") + revision +
           "</EtherCAT_Slave_Revision_Number><EtherCAT_Slave_Name>" + name +
           "</EtherCAT_Slave_Name><EtherCAT_Slave_Node_Address>" + alias +
           "</EtherCAT_Slave_Node_Address></Par_Gen>" + testing::kVersionComment;
}

// A variables file with the given rows in each direction.
QByteArray variables(const QByteArray& slaveToMaster, const QByteArray& masterToSlave = {}) {
    // Both direction sections are always written, even when empty, since a missing one stops the
    // generation.
    return "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + slaveToMaster +
           "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>" + masterToSlave +
           "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>";
}

// Length defaults to empty and Enable to "Y"; the disabled-variable test shows that "N", "" and
// "y" all leave a row out.
QByteArray row(const char* type, const char* name, const char* length = "",
               const char* enable = "Y") {
    return QByteArray("<row Enable=\"") + enable + "\" Type=\"" + type + "\" Length=\"" + length +
           "\" Name=\"" + name + "\"/>";
}

QByteArray repeated(const QByteArray& text, int count) {
    QByteArray result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

QByteArray esiOf(const ProjectFolder& project) {
    const Generated generated = generateEsi(project.files());
    EXPECT_TRUE(generated) << (generated ? "" : generated.error().render().toStdString());
    return generated ? *generated : QByteArray();
}

// The Slave To Master variables Bool "A", Bool "B", Int16 "C" and a device name that needs
// escaping: the whole file.
TEST(EsiWriter, WritesTheWholeFile) {
    ProjectFolder project;
    // The parser decodes the name to "Dev & <1>", and the output must escape it again.
    project.write("ParGen.xml", parGen("Dev &amp; &lt;1&gt;", "18", "258"));
    project.write("EtherCAT_Slave.xml",
                  variables(row("Bool", "A") + row("Bool", "B") + row("Int16", "C")));
    // The fixture holds a {image} marker where the bitmap goes, as uppercase hex.
    const QByteArray image = vendorImageBmp().toHex().toUpper();
    EXPECT_EQ(esiOf(project), crlf(fixture("esi_three_variables.xml")).replace("{image}", image));
}

TEST(EsiWriter, VendorImageIsASixteenByFourteenBitmap) {
    const QByteArray bmp = vendorImageBmp();
    const auto u32 = [&bmp](int at) { return qFromLittleEndian<quint32>(bmp.constData() + at); };
    const auto u16 = [&bmp](int at) { return qFromLittleEndian<quint16>(bmp.constData() + at); };
    ASSERT_GE(bmp.size(), 54);
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(u32(2), static_cast<quint32>(bmp.size()));
    EXPECT_EQ(u32(14), 40u);  // information header size
    EXPECT_EQ(u32(18), 16u);  // width
    EXPECT_EQ(u32(22), 14u);  // height
    EXPECT_EQ(u16(28), 24u);  // bits per pixel
    EXPECT_EQ(u32(30), 0u);   // uncompressed
    // Pixel data is 16 × 3 bytes per row over 14 rows, 672 bytes; 48-byte rows need no padding to
    // a multiple of four, so the file is exactly the pixel offset plus 672.
    EXPECT_EQ(static_cast<quint32>(bmp.size()), u32(10) + 16 * 3 * 14);
}

TEST(EsiWriter, EmptyProjectUsesTheDefaults) {
    ProjectFolder project;
    const QByteArray esi = esiOf(project);
    EXPECT_TRUE(esi.contains("RevisionNo=\"#x00\">EtherCAT Slave</Type>\r\n"));
    EXPECT_TRUE(esi.contains("<Sm StartAddress=\"#x1000\" ControlByte=\"#x64\""));
    // Without ParGen.xml the revision is #x00 and the node address field reads 0100, as alias 1
    // does in the identity table.
    EXPECT_TRUE(esi.contains("<ConfigData>800F00CC8813ff00010000800000</ConfigData>"));
    // With no variables, no PDO element is written at all.
    EXPECT_FALSE(esi.contains("Pdo"));
    EXPECT_FALSE(esi.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(esi.endsWith("</EtherCATInfo>\r\n"));
    // Every line feed must belong to a CR LF pair.
    EXPECT_EQ(esi.count("\n"), esi.count("\r\n"));
}

// Identity values as read from the general parameters.
TEST(EsiWriter, IdentityTable) {
    struct Case {
        const char* revision;
        const char* alias;
        const char* revisionText;
        const char* aliasText;
    };
    // The alias keeps its low 16 bits, low byte first: 0x0102 gives 0201, 0x10002 keeps 0x0002 and
    // gives 0200, and 192 gives C000. A revision or alias that is not a number falls back to #x00
    // and 0100.
    const Case cases[] = {
        {"18", "1", "#x12", "0100"},
        {"0", "0x0102", "#x00", "0201"},
        {"abc", "abc", "#x00", "0100"},
        {"4294967295", "65535", "#xFFFFFFFF", "FFFF"},  // the whole unsigned range
        {"2147483648", "0x10002", "#x80000000", "0200"},
        {"0x1ab", "192", "#x1AB", "C000"},
    };
    for (const Case& c : cases) {
        ProjectFolder project;
        project.write("ParGen.xml", parGen("X", c.revision, c.alias));
        const QByteArray esi = esiOf(project);
        EXPECT_TRUE(esi.contains(QByteArray("RevisionNo=\"") + c.revisionText + "\">X</Type>"))
            << c.revision;
        EXPECT_TRUE(esi.contains(QByteArray("<ConfigData>800F00CC8813ff00") + c.aliasText +
                                 "00800000</ConfigData>"))
            << c.alias;
    }
}

TEST(EsiWriter, MissingElementsTakeTheirDefaults) {
    ProjectFolder project;
    project.write("ParGen.xml", "<Par_Gen><EtherCAT_Slave_Name></EtherCAT_Slave_Name></Par_Gen>");
    const QByteArray esi = esiOf(project);
    // An empty name stays empty, and the missing revision and address take the same values as in
    // an empty project.
    EXPECT_TRUE(esi.contains("RevisionNo=\"#x00\"></Type>"));
    EXPECT_TRUE(esi.contains("800F00CC8813ff00010000800000"));
}

// The first top-level node is the root whatever it is: after a declaration or a comment, every
// element is missing.
TEST(EsiWriter, ParametersAfterADeclarationOrACommentAreRead) {
    ProjectFolder plain;
    plain.write("ParGen.xml", parGen("Dev", "18", "258"));
    const QByteArray expected = esiOf(plain);
    EXPECT_TRUE(expected.contains(">Dev</Type>\r\n"));
    // A declaration or a comment before Par_Gen must give exactly the same output as the plain
    // file.
    for (const char* before : {"<?xml version=\"1.0\"?>", "<!--note-->"}) {
        ProjectFolder project;
        project.write("ParGen.xml", before + parGen("Dev", "18", "258"));
        EXPECT_EQ(esiOf(project), expected) << before;
    }
}

TEST(EsiWriter, SeventeenVariablesMakeTwoPdos) {
    ProjectFolder project;
    project.write("EtherCAT_Slave.xml", variables({}, repeated(row("Int8", "v"), 17)));
    const QByteArray esi = esiOf(project);
    EXPECT_EQ(esi.count("<RxPdo Mandatory=\"true\" Fixed=\"true\" Sm=\"2\">"), 2);
    EXPECT_EQ(esi.count("</RxPdo>"), 2);
    EXPECT_TRUE(esi.contains("<Index>#x1600</Index>\r\n          <Name>Outputs_000</Name>"));
    EXPECT_TRUE(esi.contains("<Index>#x1601</Index>\r\n          <Name>Outputs_001</Name>"));
    // The first PDO ends after entry 0x700F, the second holds 0x7010 alone.
    EXPECT_TRUE(
        esi.contains("#x700F</Index>\r\n            <SubIndex>0</SubIndex>\r\n"
                     "            <BitLen>8</BitLen>\r\n            <Name>v</Name>\r\n"
                     "            <DataType>SINT</DataType>\r\n          </Entry>\r\n"
                     "\r\n        </RxPdo>\r\n        <RxPdo "));
    // The second PDO holds entry 0x7010 alone, and nothing beyond it is written.
    EXPECT_TRUE(esi.contains("#x7010</Index>"));
    EXPECT_FALSE(esi.contains("#x7011</Index>"));
    // With no inputs, the outputs sync manager stays at 0x1000.
    EXPECT_TRUE(esi.contains("<Sm StartAddress=\"#x1000\" ControlByte=\"#x64\""));
}

TEST(EsiWriter, SixteenVariablesMakeOnePdo) {
    ProjectFolder project;
    // 16 variables still fit in a single PDO.
    project.write("EtherCAT_Slave.xml", variables(repeated(row("UInt32", "v"), 16)));
    const QByteArray esi = esiOf(project);
    EXPECT_EQ(esi.count("<TxPdo "), 1);
    EXPECT_EQ(esi.count("</TxPdo>"), 1);
}

// Paddings after bit runs, and how the input size moves the Outputs sync manager.
TEST(EsiWriter, BitRunsArePaddedToWholeBytes) {
    struct Case {
        const char* name;
        QByteArray rows;
        const char* outputsStart;
        int paddings;
        const char* lastPadding;
    };
    // The outputs start follows the input size in bytes, as in OutputsStartAddress: one byte gives
    // 0x1004, two give 0x1008. A disabled row leaves no gap, so bools a and c take 2 bits and are
    // padded by 6; "bool " with a trailing space is a Bool. The String of 10 takes 11 bytes with
    // its terminator, hence 0x1024, and four array bytes give 0x100C.
    const Case cases[] = {
        {"eight bools", repeated(row("Bool", "b"), 8), "#x1004", 0, nullptr},
        {"seven bools and an Int8", repeated(row("Bool", "b"), 7) + row("Int8", "i"), "#x1008", 1,
         "<BitLen>1</BitLen>"},
        {"a single bool at the end", row("Int8", "i") + row("Bool", "b"), "#x1008", 1,
         "<BitLen>7</BitLen>"},
        {"nine bools", repeated(row("Bool", "b"), 9), "#x1008", 1, "<BitLen>7</BitLen>"},
        {"bool, disabled bool, bool",
         row("Bool", "a") + row("Bool", "x", "", "N") + row("bool ", "c"), "#x1004", 1,
         "<BitLen>6</BitLen>"},
        {"unknown type counts as a bit", row("Word", "w"), "#x1004", 1, "<BitLen>7</BitLen>"},
        {"String of 10 and its terminating byte", row("String", "s", "10"), "#x1024", 1,
         "<BitLen>8</BitLen>"},
        {"Array of 4", row("Array", "a", "$4"), "#x100C", 0, nullptr},
    };
    for (const Case& c : cases) {
        ProjectFolder project;
        project.write("EtherCAT_Slave.xml", variables(c.rows));
        const QByteArray esi = esiOf(project);
        EXPECT_TRUE(esi.contains(QByteArray("<Sm StartAddress=\"") + c.outputsStart +
                                 "\" ControlByte=\"#x64\""))
            << c.name;
        // Padding entries are written with tab indentation and Index #x0, which is how this count
        // keeps them apart from variable entries.
        EXPECT_EQ(esi.count("\t\t\t\t\t<Entry>\r\n\t\t\t\t\t\t<Index>#x0</Index>\r\n"
                            "\t\t\t\t\t\t<SubIndex>0</SubIndex>\r\n"),
                  c.paddings)
            << c.name;
        if (c.lastPadding) {
            // This relies on the last tab-indented BitLen being the last padding's; adding 6 skips
            // its six tabs.
            const qsizetype at = esi.lastIndexOf("\t\t\t\t\t\t<BitLen>");
            EXPECT_EQ(esi.mid(at + 6, qstrlen(c.lastPadding)), c.lastPadding) << c.name;
        }
    }
}

TEST(EsiWriter, TypesMapToTheirDataTypes) {
    const struct {
        const char* type;
        int length;
        const char* dataType;
        int bitLength;
        int paddingBits = 0;
    } cases[] = {
        {"Bool", 0, "BIT", 1},
        {"Int8", 0, "SINT", 8},
        {"Int16", 0, "INT", 16},
        {"Int32", 0, "DINT", 32},
        {"UInt8", 0, "USINT", 8},
        {"UInt16", 0, "UINT", 16},
        {"UInt32", 0, "UDINT", 32},
        {"Float32", 0, "REAL", 32},
        {" FLOAT32 ", 0, "REAL", 32},
        {"Array", 4, "ARRAY [0..3] OF BYTE", 32},
        {"String", 10, "STRING(10)", 80, 8},
        {"string", 255, "STRING(255)", 2040, 8},
        {"Text", 5, "BIT", 1},
    };
    // Type names are matched regardless of case and surrounding spaces; a String carries 8 padding
    // bits for its terminating byte; an unknown type such as Text becomes a single BIT and its
    // length is ignored.
    for (const auto& c : cases) {
        const EsiEntry entry = esiEntry("n", QString::fromLatin1(c.type), c.length);
        EXPECT_EQ(entry.dataType, QString::fromLatin1(c.dataType)) << c.type;
        EXPECT_EQ(entry.bitLength, c.bitLength) << c.type;
        EXPECT_EQ(entry.paddingBits, c.paddingBits) << c.type;
    }
}

TEST(EsiWriter, DisabledVariablesAppearNowhere) {
    ProjectFolder project;
    project.write("EtherCAT_Slave.xml", variables(row("Int32", "off", "", "N") + row("Int8", "on") +
                                                      row("Int32", "missing", "", ""),
                                                  row("Int8", "out", "", "y")));
    const QByteArray esi = esiOf(project);
    EXPECT_FALSE(esi.contains("off"));
    EXPECT_FALSE(esi.contains("missing"));
    EXPECT_FALSE(esi.contains("<RxPdo"));
    EXPECT_TRUE(
        esi.contains("<Index>#x6000</Index>\r\n            <SubIndex>0</SubIndex>\r\n"
                     "            <BitLen>8</BitLen>\r\n            <Name>on</Name>"));
    // Only the enabled Int8 input counts, one byte, so outputs start at 0x1004; inputs are
    // numbered from 0x6000, just as outputs are from 0x7000.
    EXPECT_TRUE(esi.contains("<Sm StartAddress=\"#x1004\" ControlByte=\"#x64\""));
}

TEST(EsiWriter, VariableNamesAreEscaped) {
    ProjectFolder project;
    project.write("EtherCAT_Slave.xml",
                  variables(row("Int8", "a&amp;b&lt;c&gt;d &quot;e&quot; ü")));
    // &, < and > are escaped again on output, while the decoded quotes and the non-ASCII letter
    // are written as they are.
    EXPECT_TRUE(esiOf(project).contains("<Name>a&amp;b&lt;c&gt;d \"e\" ü</Name>"));
}

TEST(EsiWriter, OutputsStartAddress) {
    // Sizes 3 and 4 both give 0x100C, and size 0 keeps 0x1000.
    const std::pair<int, int> cases[] = {{0, 0x1000}, {1, 0x1004}, {3, 0x100C},
                                         {4, 0x100C}, {5, 0x1010}, {11, 0x1024}};
    for (const auto& [size, start] : cases)
        EXPECT_EQ(outputsStartAddress(size), start) << size;
}

class EsiFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(EsiFailures, StopTheGeneration) {
    ProjectFolder project;
    project.write(GetParam().file, GetParam().content);
    const Generated generated = generateEsi(project.files());
    ASSERT_FALSE(generated);
    EXPECT_EQ(generated.error().render(), GetParam().expected(project));
}

// 257 rows fail even when all of them are disabled, so the limit counts rows, not enabled
// variables. The broken ParGen.xml text is 9 characters long, so column 10 is one past its end; in
// the device-name case, column 32 points at the & of the reference, after the 30 characters of
// both start tags and the x.
INSTANTIATE_TEST_SUITE_P(
    Cases, EsiFailures,
    ::testing::Values(
        FailureCase{"BrokenParameters", "ParGen.xml", "<Par_Gen>",
                    "Error! Cannot read the file %1 : line 1, column 10 : the document ends too "
                    "early: its root element is missing or not closed"},
        FailureCase{"MissingSection", "EtherCAT_Slave.xml",
                    "<EtherCAT_Slave><EtherCAT_Slave_Variables/></EtherCAT_Slave>",
                    "Error! Cannot read the file %1 : missing section "
                    "EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master"},
        FailureCase{"MoreVariablesThanTheEditorHolds", "EtherCAT_Slave.xml",
                    variables({}, repeated(row("Bool", "b", "", "N"), 257)),
                    "Error in the file %1, section EtherCAT_Master_To_Slave: more than 256 rows"},
        FailureCase{"StringWithoutLength", "EtherCAT_Slave.xml",
                    variables(row("Int8", "i") + row("String", "s", "abc")),
                    "Error in the file %1, section EtherCAT_Slave_To_Master, row 2: the value "
                    "\"abc\" of Length is out of range"},
        FailureCase{"HugeArray", "EtherCAT_Slave.xml",
                    variables({}, row("Array", "a", "300000000")),
                    "Error in the file %1, section EtherCAT_Master_To_Slave, row 1: the value "
                    "\"300000000\" of Length is out of range"},
        FailureCase{"ControlCharacterInAName", "EtherCAT_Slave.xml",
                    variables(row("Int8", "a&#1;b")),
                    "Error! Cannot read the file %1 : line 1, column 114 : a character reference "
                    "to a character that XML does not allow"},
        FailureCase{"ControlCharacterInTheDeviceName", "ParGen.xml",
                    "<Par_Gen><EtherCAT_Slave_Name>x&#27;y</EtherCAT_Slave_Name></Par_Gen>",
                    "Error! Cannot read the file %1 : line 1, column 32 : a character reference "
                    "to a character that XML does not allow"}),
    [](const auto& info) { return std::string(info.param.name); });

// Disabled rows are not validated: a String with a non-numeric Length passes while it is off, yet
// stops the generation when enabled.
TEST(EsiWriter, DisabledStringWithoutLengthIsIgnored) {
    ProjectFolder project;
    project.write("EtherCAT_Slave.xml", variables(row("String", "s", "abc", "N")));
    EXPECT_TRUE(generateEsi(project.files()).ok());
}

}  // namespace
}  // namespace tessellor

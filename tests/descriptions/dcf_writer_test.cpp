#include "descriptions/dcf_writer.h"

#include <gtest/gtest.h>

#include "eds/eds_device.h"
#include "support/qt_printers.h"

namespace tessellor {
namespace {

// The line (from 1) on which `header` stands in `text`, whose lines end with LF.
int lineOfSection(const QByteArray& text, const char* header) {
    const qsizetype at = text.indexOf(header);
    EXPECT_GE(at, 0) << header;
    return static_cast<int>(text.first(at).count('\n')) + 1;
}

QByteArray withLineEnding(QByteArray text, const char* ending) {
    return text.replace("\n", ending);
}

// A value in a section of DefaultValue alone, one configured before (written in its own way,
// with a comment), an empty one with a second one after it that the reader ignores, and a
// section without DefaultValue.
const QByteArray kValveFile =
    "; Valve V3\n"
    "[DeviceInfo]\n"
    "ProductName=Valve V3\n"
    "\n"
    "[1800]\nParameterName=TPDO1\nObjectType=0x9\n\n"
    "[1800sub1]\nParameterName=COB-ID\nDefaultValue=$NODEID+0x180\nPDOMapping=0\n\n"
    "[1801]\nParameterName=TPDO2\nObjectType=0x9\n\n"
    "[1801sub1]\n  parametervalue = 0x281 ; configured before\nDefaultValue=$NODEID+0x280\n\n"
    "[1802]\nParameterName=TPDO3\nObjectType=0x9\n\n"
    "[1802sub1]\nParameterValue=\nDefaultValue=0x80000000\nParameterValue=0x382\n\n"
    "[2000]\nParameterName=Mode\nAccessType=rw\n";

const QByteArray kConfiguredValve =
    "; Valve V3\n"
    "[DeviceInfo]\n"
    "ProductName=Valve V3\n"
    "\n"
    "[1800]\nParameterName=TPDO1\nObjectType=0x9\n\n"
    "[1800sub1]\nParameterName=COB-ID\nDefaultValue=$NODEID+0x180\nParameterValue=0x182\n"
    "PDOMapping=0\n\n"
    "[1801]\nParameterName=TPDO2\nObjectType=0x9\n\n"
    "[1801sub1]\n  parametervalue=0x80000282\nDefaultValue=$NODEID+0x280\n\n"
    "[1802]\nParameterName=TPDO3\nObjectType=0x9\n\n"
    "[1802sub1]\nParameterValue=0x302\nDefaultValue=0x80000000\n\n"
    "[2000]\nParameterName=Mode\nAccessType=rw\nParameterValue=7\n"
    "\n"
    "[DeviceComissioning]\nNodeID=2\nNodeName=V1\nBaudrate=250\n";

DeviceConfiguration valveConfiguration() {
    return {2,
            QStringLiteral("V1"),
            250,
            {{lineOfSection(kValveFile, "[1800sub1]"), QStringLiteral("0x182")},
             {lineOfSection(kValveFile, "[1801sub1]"), QStringLiteral("0x80000282")},
             {lineOfSection(kValveFile, "[1802sub1]"), QStringLiteral("0x302")},
             {lineOfSection(kValveFile, "[2000]"), QStringLiteral("7")}}};
}

// Each value replaces the section's ParameterValue or follows its DefaultValue, new lines end
// as the file's do, and the device file reader reads the configured values back.
TEST(DcfWriter, ConfiguredValuesStandWhereTheReaderTakesThem) {
    for (const char* ending : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(QByteArray(ending).toHex().toStdString());
        const QByteArray configured =
            configuredDeviceFile(withLineEnding(kValveFile, ending), valveConfiguration());
        EXPECT_EQ(configured, withLineEnding(kConfiguredValve, ending));

        const Result<eds::EdsDevice> device = eds::readEds(configured);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->nodeId, 2);
        const struct {
            quint16 index;
            quint8 subIndex;
            const char* value;
        } expected[] = {{0x1800, 1, "0x182"},
                        {0x1801, 1, "0x80000282"},
                        {0x1802, 1, "0x302"},
                        {0x2000, 0, "7"}};
        for (const auto& value : expected) {
            const eds::EdsVariable* variable = device->variable(value.index, value.subIndex);
            ASSERT_NE(variable, nullptr) << value.index;
            EXPECT_EQ(variable->value, value.value);
            EXPECT_EQ(variable->valueKey.toLower(), "parametervalue");
        }
    }
}

// A DCF keeps its commissioning section and the keys it does not set; Baudrate is left out
// where the converter has no bit rate.
TEST(DcfWriter, ReplacesTheValuesOfADcfsCommissioning) {
    const QByteArray object = "\n[1000]\nParameterName=Device type\nDefaultValue=0\n";
    const struct {
        const char* name;
        std::optional<int> bitRate;
        QByteArray commissioning;
        QByteArray configured;
    } cases[] = {
        {"keys replaced, Baudrate removed", std::nullopt,
         "[devicecomissioning]\nNodeID=5\nNetNumber=1\nBaudrate=500\n  nodename = old\n",
         "[devicecomissioning]\nNodeID=2\nNetNumber=1\n  nodename=V1\n"},
        {"keys added after the last", 125, "[DeviceComissioning]\nNodeID=0x05\nNetNumber=1\n",
         "[DeviceComissioning]\nNodeID=2\nNetNumber=1\nNodeName=V1\nBaudrate=125\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(configuredDeviceFile(c.commissioning + object,
                                       {2, QStringLiteral("V1"), c.bitRate, {}}),
                  c.configured + object);
    }
}

// Bytes the writer does not change stay as they were: the encoding of the names, a byte order
// mark, a last line without a line ending and Ctrl-Z characters after it. The node name is
// written in the file's encoding, on one line.
TEST(DcfWriter, KeepsTheFilesOwnBytes) {
    const struct {
        const char* name;
        QByteArray file;
        QByteArray configured;
    } cases[] = {
        {"Windows-1252",
         "[2001]\r\nParameterName=Motor temperature \xB0"
         "C\r\nDefaultValue=0\x1A\x1A",
         "[2001]\r\nParameterName=Motor temperature \xB0"
         "C\r\nDefaultValue=0\r\nParameterValue=5\r\n"
         "\r\n[DeviceComissioning]\r\nNodeID=2\r\nNodeName=S\xFC"
         "d pump\r\n\x1A\x1A"},
        {"UTF-8",
         "\xEF\xBB\xBF[2001]\nParameterName=Motor temperature \xC2\xB0"
         "C\nDefaultValue=0\n",
         "\xEF\xBB\xBF[2001]\nParameterName=Motor temperature \xC2\xB0"
         "C\nDefaultValue=0\nParameterValue=5\n"
         "\n[DeviceComissioning]\nNodeID=2\nNodeName=S\xC3\xBC"
         "d pump\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            configuredDeviceFile(
                c.file,
                {2, QStringLiteral("S\u00FCd\npump"), std::nullopt, {{1, QStringLiteral("5")}}}),
            c.configured);
    }
}

}  // namespace
}  // namespace tessellor

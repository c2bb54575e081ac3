/*
 * Tests the conversion of update parameters into the Ethernet update XML. The first test builds
 * the expected document from a fixed head, then one operation per write chosen by the option, then
 * a fixed tail, and compares it byte for byte with the generator's output. The second test points
 * the file writer at a path already taken by a directory, then checks the error text and that the
 * directory is still there. kHead, operation and parameters repeat the same address and paths, so
 * a change to one must be made in all three.
 */
#include "update/update_parameters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace tessellor::update {
namespace {

const QByteArray kHead =
    "<Ethernet_Update><Version>1000</Version><Title>Kelvanor - CF52C41 Ethernet Update</Title>"
    "<IP_Address_Dev>192.168.002.205</IP_Address_Dev><Application_Port>10000</Application_Port>"
    "<Boot_Port>2008</Boot_Port><Boot_Port_Sec>2007</Boot_Port_Sec>"
    "<Address_Protection>0x07800</Address_Protection>"
    "<Protections><Protection>0x5B3</Protection></Protections><Operations>";
const QByteArray kTail = "</Operations></Ethernet_Update>";

// The enum values index the arrays in operation, so their order must match those arrays.
enum Write { Firmware, Bank1, Bank2 };

// Only the file, start address, bank type, read-back flag, CSS flag and GoToApp_After vary between
// operations; the rest of the text is the same for each write.
QByteArray operation(Write write, bool readBack, bool last) {
    const char* file[] = {"/opt/tessellor/MASTER/Sim52C41.sim",
                          "/opt/tessellor/PROJECTS/Line 7/bin/bank1.bin",
                          "/opt/tessellor/PROJECTS/Line 7/bin/bank2.bin"};
    const char* start[] = {"0x8000", "0x07000", "0x80000"};
    const char* bank[] = {"1", "2", "2"};
    // Only the firmware write sets Ope_Write_CSS to 1.
    const char* css[] = {"1", "0", "0"};
    return QByteArray(
               "<Operation><Ope_Protection_Enabled/><Ope_GoToBoot_Before>0"
               "</Ope_GoToBoot_Before><Ope_GoToApp_Before>0</Ope_GoToApp_Before>"
               "<Ope_IP_Address/><Ope_Port>2008</Ope_Port><Ope_Port_Sec>2007</Ope_Port_Sec>"
               "<Ope_Erase_Memory>0</Ope_Erase_Memory><Ope_FileName>") +
           file[write] + "</Ope_FileName><Ope_Start_Address>" + start[write] +
           "</Ope_Start_Address><Ope_Memory_Type>0</Ope_Memory_Type><Ope_Bank_Type>" + bank[write] +
           "</Ope_Bank_Type><Ope_Read_Back>" + (readBack ? "1" : "0") +
           "</Ope_Read_Back><Ope_Write_CSS>" + css[write] +
           "</Ope_Write_CSS><Ope_Address_CSS>0x07A00</Ope_Address_CSS>"
           "<Ope_Command_CSS>0x02</Ope_Command_CSS><Ope_Write_Internal_Data>0"
           "</Ope_Write_Internal_Data><Ope_WID_Address>0x07810</Ope_WID_Address>"
           "<Ope_WID_Command>0x02</Ope_WID_Command><Ope_WID_Data>0x00, 0x00, 0x00, 0x01"
           "</Ope_WID_Data><Ope_GoToApp_After>" +
           (last ? "1" : "0") + "</Ope_GoToApp_After></Operation>";
}

// Only the option and the read-back flag vary between calls.
UpdateParameters parameters(int option, bool readBack) {
    return {"192.168.002.205",
            option,
            readBack,
            "/opt/tessellor/MASTER/Sim52C41.sim",
            "/opt/tessellor/PROJECTS/Line 7/bin/bank1.bin",
            "/opt/tessellor/PROJECTS/Line 7/bin/bank2.bin"};
}

TEST(UpdateParameterFile, OneToThreeOperationsByOption) {
    struct Case {
        int option;
        std::vector<Write> writes;
    };
    // Each option maps to its own list of writes: both firmware and configuration give three
    // operations, firmware alone gives one, and configuration gives two.
    const Case cases[] = {
        {kFirmwareAndConfiguration, {Firmware, Bank1, Bank2}},
        {kFirmware, {Firmware}},
        {kConfiguration, {Bank1, Bank2}},
    };
    for (const Case& entry : cases) {
        for (const bool readBack : {true, false}) {
            QByteArray expected = kHead;
            // Only the final write returns to the application. For kConfiguration, Bank1 gets
            // GoToApp_After 0 and Bank2, at i == 1, gets 1.
            for (size_t i = 0; i < entry.writes.size(); ++i)
                expected += operation(entry.writes[i], readBack, i + 1 == entry.writes.size());
            expected += kTail;
            EXPECT_EQ(updateParameterFileBytes(parameters(entry.option, readBack)), expected)
                << "option " << entry.option << ", read back " << readBack;
        }
    }
}

TEST(UpdateParameterFile, AFailedWriteNamesTheFileAndKeepsTheOldOne) {
    QTemporaryDir dir;
    const QString blocked = dir.filePath("Ethernet_Update.xml");
    // A directory with a child at the target path makes the file write fail. The child then shows
    // whether that existing entry was left in place.
    ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
    const Status written = Compile_XML_Parameter_New_Boot(parameters(kFirmware, true), blocked);
    const QString failure = written.error().render();
    EXPECT_TRUE(failure.startsWith("Error! Cannot write the file " + blocked + " : "))
        << failure.toStdString();
    EXPECT_TRUE(QDir(blocked + "/inside").exists());
}

}  // namespace
}  // namespace tessellor::update

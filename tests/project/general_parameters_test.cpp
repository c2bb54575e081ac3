/*
 * Tests GeneralParameters, which holds the contents of a project's ParGen.xml. load reads each
 * known element by its kind, and setText and text read and change single elements. fileBytes
 * writes the owned elements first and then the elements it does not own. Controllo_Dati runs the
 * field checks in order and reports the first failure, and isEditable tells which fields the user
 * may change while DHCP is on or off. A missing file loads as the defaults, while an unreadable
 * one is refused with its path and position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "project/general_parameters.h"
#include "support/general_parameters_file.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "text/text_indices.h"

namespace tessellor::par_gen {
namespace {

using testing::edited;
using testing::kDefaultParGen;
using testing::ProjectFolder;

// addressByte counts from zero, so index 3 is the fourth byte of each address, the one the
// messages call "4".
constexpr Element kPrimaryDns4 = addressByte(kPrimaryDns1, 3);
constexpr Element kSecondaryDns4 = addressByte(kSecondaryDns1, 3);
constexpr Element kIp4 = addressByte(kIp1, 3);
constexpr Element kSubnetMask4 = addressByte(kSubnetMask1, 3);
constexpr Element kGateway4 = addressByte(kGateway1, 3);

// Writes the bytes as ParGen.xml in a fresh project folder and loads them. A load failure fails
// the calling test but returns defaults, so the test can carry on.
GeneralParameters loaded(const QByteArray& file) {
    ProjectFolder project;
    project.write("ParGen.xml", file);
    const Result<GeneralParameters> parameters =
        GeneralParameters::load(project.filePath("ParGen.xml"));
    EXPECT_TRUE(parameters) << parameters.error().render().toStdString();
    return parameters ? *parameters : GeneralParameters();
}

TEST(GeneralParameters, DefaultsAreWrittenInFileOrder) {
    // No ParGen.xml exists in this folder, yet loading succeeds and gives the defaults.
    ProjectFolder empty;
    const Result<GeneralParameters> parameters =
        GeneralParameters::load(empty.filePath("ParGen.xml"));
    ASSERT_TRUE(parameters);
    EXPECT_EQ(parameters->fileBytes(), QByteArray(kDefaultParGen));
}

// Texts go back exactly as stored, whether or not they would pass their checks.
TEST(GeneralParameters, StoredTextsAreWrittenBackByteForByte) {
    // Every value here would fail a check or differs from the default form, such as an entity,
    // leading blanks, a hexadecimal byte or a ten-digit number; saving must still reproduce the
    // file exactly.
    const QByteArray file = edited(
        kDefaultParGen, {{"Eth_Conn_Device_Name", "plant-gw &amp; 7 with a very long hostname"},
                         {"Eth_Conn_DHCP_Cable", "1"},
                         {"Eth_Conn_Primary_DNS2", "abc"},
                         {"Eth_Conn_Secondary_DNS4", " "},
                         {"EtherCAT_Slave_Revision_Number", "4294967295"},
                         {"EtherCAT_Slave_Name", " Drive A longer than fifteen "},
                         {"CANopen_IDDev", " 1"},
                         {"CANopen_BAUDRATE", "9"},
                         {"CANopen_Delay", "999"},
                         {"Ethernet_IP1", "010"},
                         {"Ethernet_GAT4", "$FF"},
                         {"Ethernet_EN_GAT", "1"}});
    EXPECT_EQ(loaded(file).fileBytes(), file);
}

// A field's text reads back as it was given: a CR stays a CR, a tab and a line break stay, and
// a character no XML file can hold is not written at all.
TEST(GeneralParameters, TextsReadBackAfterSaving) {
    GeneralParameters parameters;
    // XML parsers turn CR and CR LF into LF, so keeping a lone CR and a CR LF through saving and
    // loading is what this checks.
    parameters.setText(kSlaveName, QStringLiteral("a\rb\r\nc\td\ne"));
    // A vertical tab, U+0001 and U+FFFF are not allowed in an XML 1.0 document, so they are left
    // out on writing, and xyz reads back.
    parameters.setText(kDeviceName, QStringLiteral("x\vy\x01z\uFFFF"));
    const GeneralParameters again = loaded(parameters.fileBytes());
    EXPECT_EQ(again.text(kSlaveName), QStringLiteral("a\rb\r\nc\td\ne"));
    EXPECT_EQ(again.text(kDeviceName), QStringLiteral("xyz"));
}

// Elements the dialog does not edit (the EEPROM configuration the image builder reads, or what
// a later version adds) go back with their content unchanged, after the owned ones; a second
// copy of an owned element is the owned value's, not kept twice.
TEST(GeneralParameters, ElementsNotOwnedAreKeptAfterTheOwnedOnes) {
    // One unowned element has a leading blank in its content, and the other has an attribute, an
    // entity and a comment; both must come back unchanged.
    const QByteArray foreign =
        "<EtherCAT_Slave_Eeprom_Config> 800F00CC8813ff00000000800001</EtherCAT_Slave_Eeprom_Config>"
        "<Future_Option level=\"2\"><Part>a &amp; b</Part><!--note--></Future_Option>";
    QByteArray file = edited(kDefaultParGen, {{"Ethernet_IP1", "10"}});
    // Inserted before Ethernet_IP2 together with a second Ethernet_IP1. The first copy's 10 is the
    // value that is kept, and the second copy's 11 is not written.
    file.insert(file.indexOf("<Ethernet_IP2>"), foreign + "<Ethernet_IP1>11</Ethernet_IP1>");
    GeneralParameters parameters = loaded(file);
    parameters.setText(kIp4, "7");
    // The defaults with both edited IP bytes in their usual place, and the unowned elements moved
    // to just before the closing root tag.
    const QByteArray expected =
        edited(kDefaultParGen, {{"Ethernet_IP1", "10"}, {"Ethernet_IP4", "7"}})
            .replace("</Par_Gen>", foreign + "</Par_Gen>");
    EXPECT_EQ(parameters.fileBytes(), expected);
}

// What is stored decides the value; the file's order and root name do not matter.
TEST(GeneralParameters, LoadingReadsEachElementByItsKind) {
    struct Case {
        const char* file;
        Element element;
        const char* value;
    };
    // An empty element reads as empty, but an absent one reads as its default, such as 5 for IP 4.
    // A flag reads 1 only when stored exactly as 1, and the Wi-Fi DHCP flag reads 0 even then. The
    // bit rate reads 5 for text that is not a number, takes $2 as hexadecimal, and reads 12 and -1
    // as -1.
    const Case cases[] = {
        {"<Root><CANopen_IDDev>7</CANopen_IDDev><Ethernet_IP1>9</Ethernet_IP1></Root>", kIp1, "9"},
        {"<Par_Gen><Ethernet_IP1/></Par_Gen>", kIp1, ""},
        {"<Par_Gen/>", kIp4, "5"},
        {"<Par_Gen><Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS></Par_Gen>", kEnableDns, "1"},
        {"<Par_Gen><Eth_Conn_Enable_DNS>Y</Eth_Conn_Enable_DNS></Par_Gen>", kEnableDns, "0"},
        {"<Par_Gen><Eth_Conn_Enable_DNS> 1</Eth_Conn_Enable_DNS></Par_Gen>", kEnableDns, "0"},
        {"<Par_Gen><Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi></Par_Gen>", kDhcpWiFi, "0"},
        {"<Par_Gen><CANopen_BAUDRATE>fast</CANopen_BAUDRATE></Par_Gen>", kBitRate, "5"},
        {"<Par_Gen><CANopen_BAUDRATE></CANopen_BAUDRATE></Par_Gen>", kBitRate, "5"},
        {"<Par_Gen><CANopen_BAUDRATE>$2</CANopen_BAUDRATE></Par_Gen>", kBitRate, "2"},
        {"<Par_Gen><CANopen_BAUDRATE>0</CANopen_BAUDRATE></Par_Gen>", kBitRate, "0"},
        {"<Par_Gen><CANopen_BAUDRATE>12</CANopen_BAUDRATE></Par_Gen>", kBitRate, "-1"},
        {"<Par_Gen><CANopen_BAUDRATE>-1</CANopen_BAUDRATE></Par_Gen>", kBitRate, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(loaded(c.file).text(c.element), QString::fromLatin1(c.value));
    }
}

// A file the editor would otherwise replace by defaults without a word is refused.
TEST(GeneralParameters, FilesThatCannotBeReadAreRefusedNamingTheFile) {
    ProjectFolder project;
    // CANopen_IDDev is never closed, so the parser stops where the root's end tag appears, at
    // column 28, and the error gives the full path.
    project.write("ParGen.xml", "<Par_Gen><CANopen_IDDev>1</Par_Gen>");
    const Result<GeneralParameters> parameters =
        GeneralParameters::load(project.filePath("ParGen.xml"));
    ASSERT_FALSE(parameters);
    EXPECT_EQ(parameters.error().render(),
              "Error! Cannot read the file " + project.filePath("ParGen.xml") +
                  " : line 1, column 28 : the end tag does not match the start tag");
}

// Each check in order: the value that passes at its bound and the one beyond it.
TEST(GeneralParameters, ChecksReportTheFirstFailureWithItsText) {
    // A case sets only the listed elements on top of the defaults, and the check is run on the
    // result.
    struct Case {
        std::vector<std::pair<Element, const char*>> values;
        Element failing;  // kElementCount when every check passes
        const char* message;
    };
    // A DNS value is checked only while DNS is enabled, the start delay only with network start,
    // the sync time only with sync enabled, and the gateway only with the gateway enabled. The IP,
    // subnet mask, SDO time-out and EtherCAT fields are checked in every case. Decimal with
    // leading zeros and hexadecimal with 0x both pass, but a trailing blank fails. A slave name
    // fails when only blanks and control characters remain. The slave name failure is reported
    // ahead of the IP and node ID failures.
    const Case cases[] = {
        {{{kPrimaryDns1, "abc"}, {kSecondaryDns1, "-1"}}, kElementCount, ""},
        {{{kEnableDns, "1"}, {kPrimaryDns1, "256"}},
         kPrimaryDns1,
         "Error Primary DNS!! DNS 1 must be between 0 and 255"},
        {{{kEnableDns, "1"}, {kPrimaryDns4, "abc"}},
         kPrimaryDns4,
         "Error Primary DNS!! DNS 4 must be between 0 and 255"},
        {{{kEnableDns, "1"}, {kPrimaryDns1, "255"}, {kSecondaryDns1, ""}},
         kSecondaryDns1,
         "Error Secondary DNS!! DNS 1 must be between 0 and 255"},
        {{{kEnableDns, "1"}, {kSecondaryDns4, "-1"}},
         kSecondaryDns4,
         "Error Secondary DNS!! DNS 4 must be between 0 and 255"},
        {{{kRevisionNumber, "4294967295"}}, kElementCount, ""},
        {{{kRevisionNumber, "4294967296"}},
         kRevisionNumber,
         "Error EtherCAT Slave!! Revision Number must be between 0x00000000 and 0xFFFFFFFF"},
        {{{kRevisionNumber, ""}},
         kRevisionNumber,
         "Error EtherCAT Slave!! Revision Number must be between 0x00000000 and 0xFFFFFFFF"},
        {{{kSlaveName, " \t\x01"}},
         kSlaveName,
         "Error EtherCAT Slave!! Slave Name cannot be empty"},
        {{{kSlaveName, " A "}}, kElementCount, ""},
        {{{kNodeAddress, "0"}},
         kNodeAddress,
         "Error EtherCAT Slave!! Node Address must be between 1 and 192"},
        {{{kNodeAddress, "193"}},
         kNodeAddress,
         "Error EtherCAT Slave!! Node Address must be between 1 and 192"},
        {{{kNodeAddress, "192"}, {kNodeId, "127"}}, kElementCount, ""},
        {{{kNodeId, "0"}}, kNodeId, "Error CANopen!! ID Device must be between 1 and 127"},
        {{{kNodeId, "128"}}, kNodeId, "Error CANopen!! ID Device must be between 1 and 127"},
        {{{kNodeId, "1 "}}, kNodeId, "Error CANopen!! ID Device must be between 1 and 127"},
        {{{kStartDelay, "999"}}, kElementCount, ""},
        {{{kNetworkStart, "1"}, {kStartDelay, "255"}}, kElementCount, ""},
        {{{kNetworkStart, "1"}, {kStartDelay, "256"}},
         kStartDelay,
         "Error CANopen!! Delay must be between 0 and 255"},
        {{{kSdoTimeOut, "100000"}}, kElementCount, ""},
        {{{kSdoTimeOut, "100001"}},
         kSdoTimeOut,
         "Error CANopen!! SDO Client TimeOut must be between 0 and 100000"},
        {{{kSyncTime, "0"}}, kElementCount, ""},
        {{{kSyncEnable, "1"}, {kSyncTime, "0"}},
         kSyncTime,
         "Error CANopen!! Sync Time must be between 1 and 4000000 ms"},
        {{{kSyncEnable, "1"}, {kSyncTime, "4000000"}}, kElementCount, ""},
        {{{kIp1, "010"}, {kIp4, "0x0A"}}, kElementCount, ""},
        {{{kDhcpCable, "1"}, {kIp1, "300"}},
         kIp1,
         "Error Ethernet!! IP Address 1 must be between 0 and 255"},
        {{{kIp4, "256"}}, kIp4, "Error Ethernet!! IP Address 4 must be between 0 and 255"},
        {{{kSubnetMask1, ""}},
         kSubnetMask1,
         "Error Ethernet!! SubNet Mask 1 must be between 0 and 255"},
        {{{kSubnetMask4, "256"}},
         kSubnetMask4,
         "Error Ethernet!! SubNet Mask 4 must be between 0 and 255"},
        {{{kGateway4, "-1"}}, kElementCount, ""},
        {{{kEnableGateway, "1"}, {kGateway1, "x"}},
         kGateway1,
         "Error Ethernet!! GATEWAY IP 1 must be between 0 and 255"},
        {{{kEnableGateway, "1"}, {kGateway4, "-1"}},
         kGateway4,
         "Error Ethernet!! GATEWAY IP 4 must be between 0 and 255"},
        // Only the first failure is reported.
        {{{kIp1, "300"}, {kNodeId, "0"}, {kSlaveName, ""}},
         kSlaveName,
         "Error EtherCAT Slave!! Slave Name cannot be empty"},
    };
    for (const Case& c : cases) {
        GeneralParameters parameters;
        QString trace;
        for (const auto& [element, text] : c.values) {
            parameters.setText(element, QString::fromLatin1(text));
            trace += QString::fromLatin1(elementName(element)) + '=' + text + ' ';
        }
        SCOPED_TRACE(trace.toStdString());
        // Gives nothing when every check passes, otherwise the first failing element and its
        // message.
        const std::optional<CheckFailure> failure = parameters.Controllo_Dati();
        if (c.failing == kElementCount) {
            // The streamed message is evaluated only when the expectation fails, so failure holds
            // a value whenever it is dereferenced here.
            EXPECT_FALSE(failure) << failure->message.render().toStdString();
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->element, c.failing);
        EXPECT_EQ(failure->message.render(), QString::fromLatin1(c.message));
    }
}

TEST(GeneralParameters, DhcpOnTheCableTakesTheAddressOutOfTheUsersHands) {
    struct Case {
        Element element;
        bool withoutDhcp;
        bool withDhcp;
    };
    // With DHCP on the cable, the IP address, subnet mask, gateway and the gateway flag are
    // locked. The DNS, CANopen and cable DHCP fields stay editable, and the Wi-Fi DHCP flag is
    // never editable.
    const Case cases[] = {
        {kDhcpWiFi, false, false},     {kDhcpCable, true, true},    {kPrimaryDns1, true, true},
        {kSecondaryDns4, true, true},  {kNodeId, true, true},       {kSyncTime, true, true},
        {kIp1, true, false},           {kSubnetMask4, true, false}, {kGateway4, true, false},
        {kEnableGateway, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isEditable(c.element, false), c.withoutDhcp) << elementName(c.element);
        EXPECT_EQ(isEditable(c.element, true), c.withDhcp) << elementName(c.element);
    }
}

}  // namespace
}  // namespace tessellor::par_gen

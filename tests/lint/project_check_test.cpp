/*
 * Tests checkProject, the whole-project check, on small projects built from XML text. Helpers turn
 * attribute strings into the sections of each project file. CheckCase pairs a named set of files
 * with the findings it should give, and expectFindings writes each case into a fresh ProjectFolder
 * and compares the findings, reduced to Seen tuples, in the order checkProject returns them.
 * Findings whose rule starts with "map-" come from the routing rules, which look at the byte
 * positions rows put and take. expectFindings and messagesOf keep those apart, so small projects
 * whose rows all use position 0 can test the other rules alone.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <set>
#include <span>
#include <tuple>

#include "lint/project_check.h"
#include "support/general_parameters_file.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"

namespace tessellor::lint {
namespace {

using tessellor::testing::edited;
using tessellor::testing::kDefaultParGen;
using tessellor::testing::ProjectFolder;

// Rows of one section, each given as its attributes.
QByteArray section(const char* name, const QStringList& rows) {
    // Attributes are copied as given, so a test can write unusual or malformed values; no rows
    // still yield an open and a close tag.
    QByteArray text = QByteArray("<") + name + '>';
    for (const QString& row : rows)
        text += "<row " + row.toUtf8() + "/>";
    return text + "</" + name + '>';
}

// The transmit section is written even when it has no rows, as an empty element.
QByteArray pdoFile(const QStringList& receive, const QStringList& transmit = {}) {
    return "<PDO_CANopen>" + section("Receive_PDO", receive) + section("Transmit_PDO", transmit) +
           "</PDO_CANopen>";
}
// A one-byte PDO put at position 0; only the COB-ID varies, so the rules under test see no other
// difference between rows.
QString receivePdo(const char* cobId) {
    return QStringLiteral(R"(COB-ID="%1" Dimension="1" Address_B1="0" TimeOut="0")").arg(cobId);
}
// Like receivePdo, but with Send_Time where the receive rows carry TimeOut.
QString transmitPdo(const char* cobId) {
    return QStringLiteral(R"(COB-ID="%1" Dimension="1" Address_B1="0" Send_Time="10")").arg(cobId);
}

QByteArray serverFile(const QStringList& read, const QStringList& write = {}) {
    return "<SDO_Server_CANopen>" + section("SDO_Read", read) + section("SDO_Write", write) +
           "</SDO_Server_CANopen>";
}
// An object whose addresses fill its byte count (all four when the count is not 1, 2 or 4).
QString serverObject(const char* index, const char* subIndex, const char* bytes) {
    // A byte count that is not a number reads as 0 and so also gets four addresses.
    const int count = QByteArray(bytes).toInt();
    QString row =
        QStringLiteral(R"(Index="%1" SubIndex="%2" NByte="%3")").arg(index, subIndex, bytes);
    for (int k = 0; k < (count == 1 || count == 2 ? count : 4); ++k)
        row += QStringLiteral(R"( Address_B%1="%2")").arg(k + 1).arg(k);
    return row;
}

// One one-byte SDO read of sub-index 1. The device ID and index go in as raw text, so cases can
// write "0x05", "1" or a decimal "6000".
QByteArray clientFile(const char* deviceId, const char* index = "0x6000") {
    return "<SDO_Client_CANopen>" +
           section(
               "SDO_Read",
               {QStringLiteral(
                    R"(Device_ID="%1" Index="%2" SubIndex="1" NByte="1" Poll_Time="100" Address_B1="0" TimeOut="0")")
                    .arg(deviceId, index)}) +
           section("SDO_Write", {}) + "</SDO_Client_CANopen>";
}

// The master-to-slave section defaults to empty.
QByteArray variablesFile(const QStringList& slaveToMaster, const QStringList& masterToSlave = {}) {
    return "<EtherCAT_Slave><EtherCAT_Slave_Variables>" +
           section("EtherCAT_Slave_To_Master", slaveToMaster) +
           section("EtherCAT_Master_To_Slave", masterToSlave) +
           "</EtherCAT_Slave_Variables></EtherCAT_Slave>";
}
// Rows built here carry no Position or BitStart, unlike those from variableAt.
QString variable(const QString& name, const char* type = "Int8", const char* length = "1") {
    return QStringLiteral(R"(Enable="Y" Type="%1" Length="%2" Name="%3")").arg(type, length, name);
}
QStringList namedVariables(int count) {
    QStringList rows;
    // Names run v000, v001 and on, zero-padded to three digits and all distinct, so only the size
    // rules react; a count of 118 gives v000 to v117.
    for (int k = 0; k < count; ++k)
        rows << variable(QStringLiteral("v%1").arg(k, 3, 10, QLatin1Char('0')));
    return rows;
}

// One slave-to-master group named G whose Num_Variables is the given text; the master-to-slave
// section stays empty.
QByteArray groupsFile(const char* slaveToMasterCount) {
    return "<PROFINET_Master_to_Modbus_TCP_Master>" +
           section(
               "Slave_to_Master",
               {QStringLiteral(R"(Group_Name="G" Num_Variables="%1")").arg(slaveToMasterCount)}) +
           section("Master_to_Slave", {}) + "</PROFINET_Master_to_Modbus_TCP_Master>";
}

// The default general parameters with only the named entries replaced.
QByteArray parGen(const std::vector<std::pair<QByteArray, QByteArray>>& texts) {
    return edited(kDefaultParGen, texts);
}

// What a test compares of a finding: severity, rule, file, section, row, column.
using Seen = std::tuple<Severity, std::string, std::string, std::string, int, std::string>;

// Turning the QStrings into std::string lets EXPECT_EQ compare whole vectors of findings and print
// them on failure.
Seen seen(const Finding& f) {
    return {f.severity,
            f.rule,
            f.file.toStdString(),
            f.section.toStdString(),
            f.row,
            f.column.toStdString()};
}

// One-letter severities keep each expected finding on a single line of the case tables.
constexpr Severity W = Severity::Warning;
constexpr Severity E = Severity::Error;

// A sound project touching every rule without breaking one.
std::vector<std::pair<const char*, QByteArray>> cleanProject() {
    // Each value sits just inside its rule. The converter is node 5 and the SDO client asks node
    // 6. 0x6DF lies one below 0x6E0, which the edge case shows as reserved. Sub-index 254 is used
    // instead of 0xFF. A String and an Array of 31 bytes make 248 bits, under the 255-bit limit.
    // The host name has its hyphen inside. The group of 3 matches the 3 enabled slave-to-master
    // variables.
    return {
        {"ParGen.xml", parGen({{"Eth_Conn_Device_Name", "line-3"},
                               {"Eth_Conn_Enable_DNS", "1"},
                               {"Ethernet_EN_GAT", "1"},
                               {"CANopen_IDDev", "5"}})},
        {"PDO_CANopen.xml", pdoFile({receivePdo("0x181"), receivePdo("0x57F")},
                                    {transmitPdo("0x182"), transmitPdo("0x6DF")})},
        {"SDO_Client_CANopen.xml", clientFile("6")},
        {"SDO_Server_CANopen.xml",
         serverFile({serverObject("0x2000", "0", "1"), serverObject("0x2000", "1", "2"),
                     serverObject("0x2001", "0", "1"), serverObject("0x2002", "254", "4")})},
        {"EtherCAT_Slave.xml",
         variablesFile({variable("a"), variable("b", "String", "31"), variable("c", "Array", "31")},
                       {variable("a")})},
        {"EtherCAT_Slave_Group.xml", groupsFile("3")},
    };
}

// name labels a failure; expected lists the Seen tuples in the order checkProject reports them.
struct CheckCase {
    const char* name;
    std::vector<std::pair<const char*, QByteArray>> files;
    std::vector<Seen> expected;
};

// Checks each case's project; `routing` picks the findings of the routing rules, otherwise
// every other finding is compared.
void expectFindings(std::span<const CheckCase> cases, bool routing) {
    // Each case gets its own folder, so no file carries over from the case before.
    for (const CheckCase& c : cases) {
        ProjectFolder project;
        for (const auto& [name, content] : c.files)
            project.write(name, content);
        std::vector<Seen> found;
        for (const Finding& finding : checkProject(project.files())) {
            // Comparing the prefix test with routing keeps only map- findings when routing is
            // true, and every other finding when it is false.
            if (QByteArray(finding.rule).startsWith("map-") == routing)
                found.push_back(seen(finding));
        }
        // Whole vectors are compared, so order and count both matter; the case name marks which
        // case failed.
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

// Worked boundaries: "513" is decimal for 0x201, so the second receive row repeats the first row's
// COB-ID and only row 2 is warned. A 32-byte String is 256 bits, one past the limit. A group of 3
// overruns when one of three variables has Enable="N". A gateway fault is reported at
// Ethernet_GAT1 even though the faulty entry is GAT4. With DHCP on and DNS and gateway left
// unswitched, a gapped mask, IP 0, DNS 127 and gateway 255 give nothing.
TEST(ProjectCheck, EachRuleFindsWhatItLooksFor) {
    // The editor refuses some values: COB-ID 0x800, Ethernet_IP1 300, a decimal server Index, and
    // a String of 268435456. Each comes back as an Error on its cell in place of the warning that
    // cell would otherwise raise. It also comes with errors of rules such as build-image, eds or
    // esi that name no file or cell. An address beyond a row's length warns only when it holds
    // something, so a blank Address_B8 passes while "5" and "abc" are reported.
    const CheckCase cases[] = {
        {"clean project", cleanProject(), {}},
        {"empty project", {}, {}},
        {"sub-index 0 of a structured object",
         {{"SDO_Server_CANopen.xml",
           serverFile({serverObject("0x2000", "1", "1")}, {serverObject("0x2000", "0", "2")})}},
         {{W, "sdo-subindex0-size", "SDO_Server_CANopen.xml", "SDO_Write", 1, "NByte"}}},
        {"sub-index 0 alone, wider than a byte",
         {{"SDO_Server_CANopen.xml",
           serverFile({serverObject("0x2000", "0", "1")}, {serverObject("0x2001", "0", "2")})}},
         {{W, "sdo-subindex0-size", "SDO_Server_CANopen.xml", "SDO_Write", 1, "NByte"}}},
        {"sub-index 0xFF",
         {{"SDO_Server_CANopen.xml", serverFile({serverObject("0x2001", "0xFF", "1")})}},
         {{W, "sdo-subindex-ff", "SDO_Server_CANopen.xml", "SDO_Read", 1, "SubIndex"}}},
        {"reserved COB-IDs",
         {{"PDO_CANopen.xml",
           pdoFile({receivePdo("0"), receivePdo("0x80"), receivePdo("0x180")},
                   {transmitPdo("0x5FF"), transmitPdo("0x701"), transmitPdo("0x7E5")})}},
         {{W, "pdo-cob-id-reserved", "PDO_CANopen.xml", "Receive_PDO", 1, "COB-ID"},
          {W, "pdo-cob-id-reserved", "PDO_CANopen.xml", "Receive_PDO", 2, "COB-ID"},
          {W, "pdo-cob-id-reserved", "PDO_CANopen.xml", "Receive_PDO", 3, "COB-ID"},
          {W, "pdo-cob-id-reserved", "PDO_CANopen.xml", "Transmit_PDO", 1, "COB-ID"},
          {W, "pdo-cob-id-reserved", "PDO_CANopen.xml", "Transmit_PDO", 2, "COB-ID"},
          {W, "pdo-cob-id-reserved", "PDO_CANopen.xml", "Transmit_PDO", 3, "COB-ID"}}},
        {"edges of the reserved COB-ID ranges",
         {{"PDO_CANopen.xml",
           pdoFile(
               {receivePdo("0x100"), receivePdo("0x101"), receivePdo("0x67F"), receivePdo("0x680")},
               {transmitPdo("0x6E0"), transmitPdo("0x77F"), transmitPdo("0x780")})}},
         {{W, "pdo-cob-id-reserved", "PDO_CANopen.xml", "Receive_PDO", 1, "COB-ID"},
          {W, "pdo-cob-id-reserved", "PDO_CANopen.xml", "Receive_PDO", 2, "COB-ID"},
          {W, "pdo-cob-id-reserved", "PDO_CANopen.xml", "Receive_PDO", 3, "COB-ID"},
          {W, "pdo-cob-id-reserved", "PDO_CANopen.xml", "Transmit_PDO", 1, "COB-ID"},
          {W, "pdo-cob-id-reserved", "PDO_CANopen.xml", "Transmit_PDO", 2, "COB-ID"},
          {W, "pdo-cob-id-reserved", "PDO_CANopen.xml", "Transmit_PDO", 3, "COB-ID"}}},
        {"one COB-ID for two PDOs of a direction",
         {{"PDO_CANopen.xml", pdoFile({receivePdo("0x201"), receivePdo("513")})}},
         {{W, "pdo-cob-id-duplicate", "PDO_CANopen.xml", "Receive_PDO", 2, "COB-ID"}}},
        {"one COB-ID sent and received",
         {{"PDO_CANopen.xml", pdoFile({receivePdo("0x201"), receivePdo("0x202")},
                                      {transmitPdo("0x203"), transmitPdo("0x202")})}},
         {{W, "pdo-cob-id-both-directions", "PDO_CANopen.xml", "Transmit_PDO", 2, "COB-ID"}}},
        {"a request to the converter itself",
         {{"ParGen.xml", parGen({{"CANopen_IDDev", "5"}})},
          {"SDO_Client_CANopen.xml", clientFile("0x05")}},
         {{W, "sdo-client-own-node", "SDO_Client_CANopen.xml", "SDO_Read", 1, "Device_ID"}}},
        {"the own node ID without ParGen.xml is 1",
         {{"SDO_Client_CANopen.xml", clientFile("1")}},
         {{W, "sdo-client-own-node", "SDO_Client_CANopen.xml", "SDO_Read", 1, "Device_ID"}}},
        {"PDO entries longer than 255 bits",
         {{"EtherCAT_Slave.xml",
           variablesFile({variable("s", "String", "32")}, {variable("b", "Array", "$20")})}},
         {{W, "esi-entry-too-long", "EtherCAT_Slave.xml", "EtherCAT_Slave_To_Master", 1, "Length"},
          {W, "esi-entry-too-long", "EtherCAT_Slave.xml", "EtherCAT_Master_To_Slave", 1,
           "Length"}}},
        {"the EEPROM image of 117 one-byte variables fits",
         {{"EtherCAT_Slave.xml", variablesFile(namedVariables(117))}},
         {}},
        {"that of 118 does not",
         {{"EtherCAT_Slave.xml", variablesFile(namedVariables(118))}},
         {{W, "esi-eeprom-overrun", "EtherCAT_Slave.xml", "", 0, ""}}},
        {"255 names fit the string table",
         {{"EtherCAT_Slave.xml", variablesFile(namedVariables(238))}},
         {{W, "esi-eeprom-overrun", "EtherCAT_Slave.xml", "", 0, ""}}},
        {"256 names do not",
         {{"EtherCAT_Slave.xml", variablesFile(namedVariables(239))}},
         {{W, "esi-string-table-full", "EtherCAT_Slave.xml", "", 0, ""},
          {W, "esi-eeprom-overrun", "EtherCAT_Slave.xml", "", 0, ""}}},
        {"names missing or repeated in one direction",
         {{"EtherCAT_Slave.xml", variablesFile({variable("a"), variable(" "), variable("a")},
                                               {variable("a"), variable("")})}},
         {{W, "ethercat-name-missing", "EtherCAT_Slave.xml", "EtherCAT_Slave_To_Master", 2, "Name"},
          {W, "ethercat-name-duplicate", "EtherCAT_Slave.xml", "EtherCAT_Slave_To_Master", 3,
           "Name"},
          {W, "ethercat-name-missing", "EtherCAT_Slave.xml", "EtherCAT_Master_To_Slave", 2,
           "Name"}}},
        {"a group past the enabled variables",
         {{"EtherCAT_Slave.xml",
           variablesFile({variable("a"), variable("b"),
                          QStringLiteral(R"(Enable="N" Type="Int8" Length="1" Name="c")")})},
          {"EtherCAT_Slave_Group.xml", groupsFile("3")}},
         {{W, "ethercat-group-overrun", "EtherCAT_Slave_Group.xml", "Slave_to_Master", 1,
           "Num_Variables"}}},
        {"a subnet mask with a gap",
         {{"ParGen.xml", parGen({{"Ethernet_SM2", "0"}})}},
         {{W, "subnet-mask-not-contiguous", "ParGen.xml", "", 0, "Ethernet_SM1"}}},
        {"addresses no host may use",
         {{"ParGen.xml", parGen({{"Eth_Conn_Enable_DNS", "1"},
                                 {"Eth_Conn_Primary_DNS1", "0"},
                                 {"Eth_Conn_Secondary_DNS1", "239"},
                                 {"Ethernet_IP1", "127"},
                                 {"Ethernet_EN_GAT", "1"},
                                 {"Ethernet_GAT4", "255"}})}},
         {{W, "address-reserved", "ParGen.xml", "", 0, "Eth_Conn_Primary_DNS1"},
          {W, "address-reserved", "ParGen.xml", "", 0, "Eth_Conn_Secondary_DNS1"},
          {W, "address-reserved", "ParGen.xml", "", 0, "Ethernet_IP1"},
          {W, "address-reserved", "ParGen.xml", "", 0, "Ethernet_GAT1"}}},
        {"DHCP gives the address, and unused switches hide theirs",
         {{"ParGen.xml", parGen({{"Eth_Conn_DHCP_Cable", "1"},
                                 {"Ethernet_SM2", "0"},
                                 {"Ethernet_IP1", "0"},
                                 {"Eth_Conn_Primary_DNS1", "127"},
                                 {"Ethernet_GAT1", "255"}})}},
         {}},
        {"host names",
         {{"ParGen.xml", parGen({{"Eth_Conn_Device_Name", "line_3"}})}},
         {{W, "host-name-characters", "ParGen.xml", "", 0, "Eth_Conn_Device_Name"}}},
        {"a host name ending in a hyphen",
         {{"ParGen.xml", parGen({{"Eth_Conn_Device_Name", "line-"}})}},
         {{W, "host-name-characters", "ParGen.xml", "", 0, "Eth_Conn_Device_Name"}}},
        {"an SDO Index written in decimal digits",
         {{"SDO_Client_CANopen.xml", clientFile("6", "6000")},
          {"SDO_Server_CANopen.xml",
           serverFile({serverObject("0x2001", "0", "1"), serverObject("$2002", "1", "1")},
                      {serverObject("+8192", "0", "1")})}},
         {{W, "index-written-decimal", "SDO_Client_CANopen.xml", "SDO_Read", 1, "Index"},
          {W, "index-written-decimal", "SDO_Server_CANopen.xml", "SDO_Write", 1, "Index"}}},
        {"a decimal server Index the editor refuses is an error, not a warning",
         {{"SDO_Server_CANopen.xml", serverFile({serverObject("6000", "0", "1")})}},
         {{E, "editor", "SDO_Server_CANopen.xml", "SDO_Read", 1, "Index"},
          {E, "eds", "", "", 0, ""}}},
        {"a String far longer than a variable may be: the editor's error, no entry warning",
         {{"EtherCAT_Slave.xml", variablesFile({variable("s", "String", "268435456")})}},
         {{E, "editor", "EtherCAT_Slave.xml", "EtherCAT_Slave_To_Master", 1, "Length"},
          {E, "build-image", "", "", 0, ""},
          {E, "esi", "", "", 0, ""}}},
        {"addresses beyond the row's length that hold something",
         {{"PDO_CANopen.xml",
           pdoFile(
               {R"(COB-ID="0x181" Dimension="2" Address_B1="0" Address_B2="1" Address_B3="5" Address_B8=" " TimeOut="0")"},
               {R"(COB-ID="0x182" Dimension="8" Address_B1="0" Address_B2="1" Address_B3="2" Address_B4="3" Address_B5="4" Address_B6="5" Address_B7="6" Address_B8="7" Send_Time="10")"})},
          {"SDO_Client_CANopen.xml",
           "<SDO_Client_CANopen><SDO_Read/><SDO_Write><row Device_ID=\"6\" Index=\"0x6000\" "
           "SubIndex=\"1\" NByte=\"1\" Poll_Time=\"0\" Address_B1=\"0\" Address_B4=\"abc\"/>"
           "</SDO_Write></SDO_Client_CANopen>"},
          {"SDO_Server_CANopen.xml", serverFile({serverObject("0x2000", "1", "4")})}},
         {{W, "address-beyond-length", "PDO_CANopen.xml", "Receive_PDO", 1, "Address_B3"},
          {W, "address-beyond-length", "SDO_Client_CANopen.xml", "SDO_Write", 1, "Address_B4"}}},
        {"the empty entry of the bit-rate list",
         {{"ParGen.xml", parGen({{"CANopen_BAUDRATE", "9"}})}},
         {{W, "canopen-bit-rate-unset", "ParGen.xml", "", 0, "CANopen_BAUDRATE"}}},
        {"no entry of the bit-rate list",
         {{"ParGen.xml", parGen({{"CANopen_BAUDRATE", "-1"}})}},
         {{W, "canopen-bit-rate-unset", "ParGen.xml", "", 0, "CANopen_BAUDRATE"}}},
        {"errors name their cell, values the editor refuses give no warning",
         {{"PDO_CANopen.xml",
           pdoFile({R"(COB-ID="0x800" Dimension="1" Address_B1="0" TimeOut="0")"})},
          {"ParGen.xml", parGen({{"Ethernet_IP1", "300"}})}},
         {{E, "editor", "ParGen.xml", "", 0, "Ethernet_IP1"},
          {E, "editor", "PDO_CANopen.xml", "Receive_PDO", 1, "COB-ID"},
          {E, "eds", "", "", 0, ""}}},
        {"an unreadable file gives its error only",
         {{"PDO_CANopen.xml", "<PDO_CANopen>"}},
         {{E, "editor", "PDO_CANopen.xml", "", 0, ""},
          {E, "build-image", "", "", 0, ""},
          {E, "eds", "", "", 0, ""}}},
    };
    // These small projects route every byte through position 0; the routing rules have a test
    // of their own.
    expectFindings(cases, false);
}

// The row puts dimension consecutive positions from first: pdoAt("0x182", 4, 2) sets Address_B1 to
// B4 to 2 through 5. Both TimeOut and Send_Time are set, so one helper serves both sections.
QString pdoAt(const char* cobId, int dimension, int first) {
    QString row = QStringLiteral(R"(COB-ID="%1" Dimension="%2" TimeOut="0" Send_Time="10")")
                      .arg(cobId)
                      .arg(dimension);
    for (int k = 1; k <= dimension; ++k)
        row += QStringLiteral(R"( Address_B%1="%2")").arg(k).arg(first + k - 1);
    return row;
}
// Length is always 1, so the type decides how many positions a variable covers: the later message
// shows an Int32 at 6 covering 6-9. bit picks the bit inside a Bool's byte.
QString variableAt(const char* name, const char* type, int position, int bit = 0) {
    return QStringLiteral(
               R"(Enable="Y" Type="%1" Length="1" Name="%2" Position="%3" BitStart="%4")")
        .arg(type, name)
        .arg(position)
        .arg(bit);
}

// In the first case receive 0x181 puts 0-7, and a (Int32 at 0) and b (Bool at 4) take only bytes
// that are put; c puts 0-1 for the transmit PDO to take. Two Bools clash only on the same bit: p
// and r sit at byte 5, bit 1, so row 4 is warned, while q at bit 2 is not. x at 1 overlaps the
// server write object at 0-1.
TEST(ProjectCheck, RoutingConflictsAndUnfedPositions) {
    // s (Int16 at 1) takes 1-2 from two receive PDOs, and the SDO write takes 10-11 from variables
    // a and b; both are mixed. The transmit PDO taking 20-21 from c and d is not warned. In the
    // last case s at 11 reaches 12, which the receive PDO at 10-11 does not put, and the transmit
    // PDO takes 0-3 with nothing putting them.
    const CheckCase cases[] = {
        {"each byte put once and taken where it is put",
         {{"PDO_CANopen.xml", pdoFile({pdoAt("0x181", 8, 0)}, {pdoAt("0x201", 2, 0)})},
          {"EtherCAT_Slave.xml",
           variablesFile({variableAt("a", "Int32", 0), variableAt("b", "Bool", 4, 3)},
                         {variableAt("c", "Int16", 0)})}},
         {}},
        {"two receive PDOs on bytes 0 to 7",
         {{"PDO_CANopen.xml", pdoFile({pdoAt("0x181", 8, 0), pdoAt("0x182", 8, 0)})}},
         {{W, "map-position-conflict", "PDO_CANopen.xml", "Receive_PDO", 2, "Address_B1"}}},
        {"a variable putting what an SDO server object puts, two Bools on one bit",
         {{"SDO_Server_CANopen.xml", serverFile({}, {serverObject("0x2000", "0", "2")})},
          {"EtherCAT_Slave.xml",
           variablesFile({}, {variableAt("x", "Int8", 1), variableAt("p", "Bool", 5, 1),
                              variableAt("q", "Bool", 5, 2), variableAt("r", "Bool", 5, 1)})}},
         {{W, "map-position-conflict", "EtherCAT_Slave.xml", "EtherCAT_Master_To_Slave", 1,
           "Position"},
          {W, "map-position-conflict", "EtherCAT_Slave.xml", "EtherCAT_Master_To_Slave", 4,
           "Position"}}},
        {"a variable fed by two PDOs, an SDO write fed by two variables; a PDO may carry several",
         {{"PDO_CANopen.xml",
           pdoFile({pdoAt("0x181", 2, 0), pdoAt("0x182", 2, 2)}, {pdoAt("0x201", 2, 20)})},
          {"SDO_Client_CANopen.xml",
           "<SDO_Client_CANopen><SDO_Read/><SDO_Write><row Device_ID=\"2\" Index=\"0x6040\" "
           "SubIndex=\"0\" NByte=\"2\" Poll_Time=\"10\" Address_B1=\"10\" Address_B2=\"11\" "
           "Write_On_Change=\"N\"/></SDO_Write></SDO_Client_CANopen>"},
          {"EtherCAT_Slave.xml",
           variablesFile({variableAt("w", "Int8", 0), variableAt("s", "Int16", 1),
                          variableAt("t", "Int8", 3)},
                         {variableAt("a", "Int8", 10), variableAt("b", "Int8", 11),
                          variableAt("c", "Int8", 20), variableAt("d", "Int8", 21)})}},
         {{W, "map-variable-mixed-sources", "SDO_Client_CANopen.xml", "SDO_Write", 1, "Address_B1"},
          {W, "map-variable-mixed-sources", "EtherCAT_Slave.xml", "EtherCAT_Slave_To_Master", 2,
           "Position"}}},
        {"a transmit PDO sending bytes nothing fills, a variable one byte off its source",
         {{"PDO_CANopen.xml", pdoFile({pdoAt("0x181", 2, 10)}, {pdoAt("0x201", 4, 0)})},
          {"EtherCAT_Slave.xml", variablesFile({variableAt("s", "Int16", 11)})}},
         {{W, "map-position-unfed", "PDO_CANopen.xml", "Transmit_PDO", 1, "Address_B1"},
          {W, "map-position-unfed", "EtherCAT_Slave.xml", "EtherCAT_Slave_To_Master", 1,
           "Position"}}},
    };
    // true keeps only the map- findings, so the other rules' findings on these projects are
    // ignored.
    expectFindings(cases, true);
}

// Rows piled onto one position give one warning each, not one for every pair of rows.
TEST(ProjectCheck, RoutingConflictsGrowWithTheRows) {
    // 500 one-byte server write objects at position 0, with hexadecimal indexes counting up from
    // 0x2000, then 256 master-to-slave variables also at 0: 756 rows putting the same byte.
    QStringList objects;
    for (int k = 0; k < 500; ++k)
        objects << QStringLiteral(R"(Index="0x%1" SubIndex="0" NByte="1" Address_B1="0")")
                       .arg(0x2000 + k, 0, 16);
    QStringList variables;
    for (int k = 0; k < 256; ++k)
        variables << variableAt("v", "Int8", 0);
    ProjectFolder project;
    project.write("SDO_Server_CANopen.xml", serverFile({}, objects));
    project.write("EtherCAT_Slave.xml", variablesFile({}, variables));
    // Gathering section and row shows that no row is warned twice.
    std::set<std::pair<QString, int>> rows;
    int conflicts = 0;
    for (const Finding& finding : checkProject(project.files())) {
        if (finding.rule != std::string("map-position-conflict"))
            continue;
        ++conflicts;
        rows.insert({finding.section, finding.row});
    }
    // Every row but the first putter is warned once: 499 of the 500 server objects plus all 256
    // variables. One warning per pair would give 756 times 755 over 2, which is 285390.
    EXPECT_EQ(conflicts, 499 + 256);
    EXPECT_EQ(rows.size(), 499u + 256u);
    // The one row left unwarned is the first server object, row 1 of SDO_Write.
    EXPECT_FALSE(rows.contains({QStringLiteral("SDO_Write"), 1}));
}

TEST(ProjectCheck, RoutingWarningsNameBothRowsAndThePositions) {
    ProjectFolder project;
    // 0x181 puts 0-7 and 0x182 puts 2-5, so they overlap at 2-5; transmit 0x201 takes 20-22, which
    // nothing puts.
    project.write("PDO_CANopen.xml",
                  pdoFile({pdoAt("0x181", 8, 0), pdoAt("0x182", 4, 2)}, {pdoAt("0x201", 3, 20)}));
    QStringList messages;
    for (const Finding& finding : checkProject(project.files()))
        messages << finding.message.render();
    // Exact text in report order; the conflict is reported on the later row and names the earlier
    // row it overlaps.
    EXPECT_EQ(messages,
              QStringList({"section Receive_PDO, row 2: positions 2-5 of the array in are also "
                           "put by row 1 of Receive_PDO in PDO_CANopen.xml; each overwrites what "
                           "the other put",
                           "section Transmit_PDO, row 1: positions 20-22 of the array out are "
                           "taken, but no row puts them; the device sends a constant there"}));
    // Writing into the same folder replaces the PDO file: 0x181 now puts 6-7 and 0x182 puts 8-9,
    // so the Int32 speed at 6 takes 6-9 from two rows.
    project.write("PDO_CANopen.xml", pdoFile({pdoAt("0x181", 2, 6), pdoAt("0x182", 2, 8)}));
    project.write("EtherCAT_Slave.xml", variablesFile({variableAt("speed", "Int32", 6)}));
    const Findings findings = checkProject(project.files());
    ASSERT_FALSE(findings.empty());
    // back() is used because the mixed-sources message is expected to be the last finding.
    EXPECT_EQ(findings.back().message.render(),
              u"section EtherCAT_Slave_To_Master, row 1: positions 6-9 of the array in, which "
              u"\"speed\" takes, are put by 2 different rows: row 1 of Receive_PDO in "
              u"PDO_CANopen.xml, row 2 of Receive_PDO in PDO_CANopen.xml; one value made of "
              u"several rows' bytes is what a shifted layout gives");
}

// The findings' messages as the user reads them.
// The messages of the project's findings, those of the routing rules left out: these small
// projects route every byte through position 0.
QStringList messagesOf(const ProjectFolder& project) {
    // Keeps the order in which checkProject reports.
    QStringList messages;
    for (const Finding& finding : checkProject(project.files())) {
        if (!QByteArray(finding.rule).startsWith("map-"))
            messages << finding.message.render();
    }
    return messages;
}

// The stored bit-rate entry 9 is reported as no choice, with the device at 1000K. Address_B2
// holding 7 sits past a Dimension of 1. The client Index 6000 is read as 0x1770.
TEST(ProjectCheck, EntryWarningsSayWhatTheDeviceReads) {
    ProjectFolder project;
    project.write("ParGen.xml", parGen({{"CANopen_BAUDRATE", "9"}}));
    project.write("SDO_Client_CANopen.xml", clientFile("6", "6000"));
    project.write(
        "PDO_CANopen.xml",
        pdoFile({R"(COB-ID="0x181" Dimension="1" Address_B1="0" Address_B2="7" TimeOut="0")"}));
    // The expected order here is ParGen.xml's warning, then PDO_CANopen.xml's, then
    // SDO_Client_CANopen.xml's.
    EXPECT_EQ(messagesOf(project),
              QStringList({"no CANopen bit rate is chosen (the stored entry is 9); the device runs "
                           "at 1000K",
                           "section Receive_PDO, row 1: Address_B2 holds 7 beyond the row's "
                           "length of 1 bytes; the device image leaves it out",
                           "section SDO_Read, row 1: the Index 6000 is written in decimal digits "
                           "and read as the object 0x1770; an object meant in hexadecimal is "
                           "written with 0x before its digits"}));
}

// 0x701 lies in the NMT error-control range. Both transmit rows use 0x181, so row 2 gets the
// duplicate warning. Row 1 shares 0x181 with receive row 1 and gets the both-directions one;
// receive row 1 itself gets no warning for it.
TEST(ProjectCheck, AWarningNamesItsPlaceAndWhatIsWrong) {
    ProjectFolder project;
    project.write("PDO_CANopen.xml", pdoFile({receivePdo("0x181"), receivePdo("0x701")},
                                             {transmitPdo("0x181"), transmitPdo("0x181")}));
    // The duplicate warning comes before the both-directions warning even though it names the
    // later row.
    EXPECT_EQ(messagesOf(project),
              QStringList({"section Receive_PDO, row 2: the COB-ID 0x701 lies in a range that "
                           "CANopen reserves for NMT error control (heartbeat, boot-up)",
                           "section Transmit_PDO, row 2: the COB-ID 0x181 is also used by row 1 "
                           "of this section; the two PDOs cannot be told apart",
                           "section Transmit_PDO, row 1: the COB-ID 0x181 is also received by "
                           "row 1 of Receive_PDO; a frame has one producer, so the converter "
                           "cannot both send and receive it"}));
}

// 118 one-byte variables make an EEPROM image of 2050 bytes against the 2048 declared. The server
// object 0x2001 has only sub-index 0, and it is 4 bytes long.
TEST(ProjectCheck, TheNewerWarningsSayWhatAReaderWillDo) {
    ProjectFolder project;
    project.write("SDO_Server_CANopen.xml", serverFile({serverObject("0x2001", "0", "4")}));
    project.write("EtherCAT_Slave.xml", variablesFile(namedVariables(118)));
    // Same filter as messagesOf: routing findings are left out.
    QStringList messages;
    for (const Finding& finding : checkProject(project.files())) {
        if (!QByteArray(finding.rule).startsWith("map-"))
            messages << finding.message.render();
    }
    // Here the EtherCAT_Slave.xml warning is expected before the SDO server warning.
    EXPECT_EQ(messages,
              QStringList({"the EEPROM image (SII) that a master's tool builds from the ESI takes "
                           "2050 bytes, more than the 2048 bytes of EEPROM the ESI declares; such "
                           "tools refuse the ESI or fail on it",
                           "section SDO_Read, row 1: sub-index 0 of the object 0x2001 is 4 bytes "
                           "long and is the object's only sub-index: the EDS describes a record "
                           "whose sub-index 0 is not UNSIGNED8, which strict EDS readers refuse"}));
}

}  // namespace
}  // namespace tessellor::lint

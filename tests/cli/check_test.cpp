#include <gtest/gtest.h>

#include <QDir>

#include "cli/cli.h"
#include "support/project_folder.h"
#include "support/run_cli.h"

namespace tessellor::cli {
namespace {

using tessellor::testing::ProjectFolder;
using tessellor::testing::runCli;

QByteArray groupsFile(const char* slaveToMasterCount) {
    return QByteArray(
               R"(<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master><row Group_Name="G" Num_Variables=")") +
           slaveToMasterCount +
           R"(" Mnemonic=""/></Slave_to_Master><Master_to_Slave/></PROFINET_Master_to_Modbus_TCP_Master>)";
}

QByteArray variablesFile(const char* masterToSlaveType, const char* length) {
    return QByteArray(
               R"(<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master><row Enable="Y" Type="Int8" Length="1" Name="a" InitValue="" Position="0" BitStart="0" Group="G" Mnemonic=""/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave><row Enable="Y" Type=")") +
           masterToSlaveType + R"(" Length=")" + length +
           R"(" Name="b" Position="0" BitStart="0" Group="" Mnemonic=""/></EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>)";
}

const QByteArray kPdoDimensionNine =
    R"(<PDO_CANopen><Receive_PDO><row COB-ID="0x181" Dimension="9" Address_B1="0" TimeOut="0"/></Receive_PDO><Transmit_PDO/></PDO_CANopen>)";

// Each case: the files of the project and the start of each line expected, in order, "%1"
// standing for the project folder.
TEST(CheckCommand, ReportsTheFirstFailureOfEveryFile) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, QByteArray>> files;
        std::vector<const char*> lines;
    } cases[] = {
        {"clean project",
         {{"EtherCAT_Slave_Group.xml", groupsFile("1")},
          {"EtherCAT_Slave.xml", variablesFile("Array", "4")}},
         {}},
        {"project of one empty file", {{"ParGen.xml", "<Par_Gen/>"}}, {}},
        {"general parameters",
         {{"ParGen.xml", "<Par_Gen><CANopen_IDDev>200</CANopen_IDDev></Par_Gen>"}},
         {"ParGen.xml: Error CANopen!! ID Device must be between 1 and 127"}},
        {"group count",
         {{"EtherCAT_Slave_Group.xml", groupsFile("0")}},
         {"EtherCAT_Slave_Group.xml: Error row 1!! [Slave to Master] Num Variables must be "
          "beetween 1 and 256"}},
        {"variable length, refused by the writers too",
         {{"EtherCAT_Slave.xml", variablesFile("Array", "300")}},
         {"EtherCAT_Slave.xml: Error row 1!! [Master to Slave] Length must be beetween 1 and 255",
          "build-image: Error! The device image was not built. File %1/EtherCAT_Slave.xml, "
          "section EtherCAT_Master_To_Slave, row 1: the value of Length is out of range: 300",
          "esi: Error in the file %1/EtherCAT_Slave.xml, section EtherCAT_Master_To_Slave, row 1"}},
        {"a CANopen file, refused by the writers too",
         {{"PDO_CANopen.xml", kPdoDimensionNine}},
         {"PDO_CANopen.xml: Error row 1!! [Receive PDO] Dimension must be between 1 and 8",
          "build-image: Error! The device image was not built. File %1/PDO_CANopen.xml, section "
          "Receive_PDO, row 1: the value of Dimension is out of range: 9",
          "eds: Error in the file %1/PDO_CANopen.xml, section Receive_PDO, row 1"}},
        {"several files",
         {{"EtherCAT_Slave_Group.xml", groupsFile("300")},
          {"EtherCAT_Slave.xml", variablesFile("String", "0")},
          {"PDO_CANopen.xml", kPdoDimensionNine}},
         {"EtherCAT_Slave_Group.xml: Error row 1!!", "EtherCAT_Slave.xml: Error row 1!!",
          "PDO_CANopen.xml: Error row 1!!",
          "build-image: Error! The device image was not built. File %1/PDO_CANopen.xml",
          "eds: Error in the file %1/PDO_CANopen.xml", "esi: Error in the file %1/EtherCAT_Slave"}},
        {"unreadable file",
         {{"EtherCAT_Slave_Group.xml", "not xml"}},
         {"EtherCAT_Slave_Group.xml: Error! Cannot read the file %1/EtherCAT_Slave_Group.xml",
          "build-image: Error! Cannot read the file %1/EtherCAT_Slave_Group.xml"}},
    };
    for (const auto& c : cases) {
        ProjectFolder project;
        for (const auto& [name, content] : c.files)
            project.write(name, content);
        const auto outcome = runCli({"check", project.path()});
        EXPECT_EQ(outcome.status, c.lines.empty() ? kSuccess : kFailure) << c.name;
        EXPECT_TRUE(outcome.err.isEmpty()) << c.name;
        const QStringList lines = outcome.out.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), std::ssize(c.lines)) << c.name << "\n" << outcome.out.toStdString();
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const QString expected =
                QString::fromUtf8(c.lines[i]).arg(QDir::toNativeSeparators(project.path()));
            EXPECT_TRUE(lines[static_cast<qsizetype>(i)].startsWith(expected))
                << c.name << "\n"
                << lines[static_cast<qsizetype>(i)].toStdString();
        }
        EXPECT_FALSE(QDir(project.filePath("bin")).exists()) << c.name;
    }
}

// A folder that holds none of the project files is no project: every command that reads a
// project refuses it and writes nothing into it, not even the bin folder.
TEST(CheckCommand, EveryCommandRefusesAFolderWithoutProjectFiles) {
    ProjectFolder folder;
    folder.write("notes.txt", "not a project");
    folder.write("PROJECTS_ParGen.xml", "<Par_Gen/>");
    const QString output = folder.filePath("out");
    for (const QStringList& arguments :
         {QStringList{"build-image", folder.path()}, QStringList{"eds", folder.path(), output},
          QStringList{"esi", folder.path(), output}, QStringList{"check", folder.path()}}) {
        const auto outcome = runCli(arguments);
        EXPECT_EQ(outcome.status, kFailure) << arguments[0].toStdString();
        EXPECT_EQ(outcome.err, "Error! Not a project folder, it holds none of the project files: " +
                                   QDir::toNativeSeparators(folder.path()) + "\n");
        EXPECT_TRUE(outcome.out.isEmpty());
    }
    QStringList left = QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    left.sort();
    EXPECT_EQ(left, QStringList({"PROJECTS_ParGen.xml", "notes.txt"}));
}

TEST(CheckCommand, MissingFolderAndUsage) {
    ProjectFolder project;
    const auto missing = runCli({"check", project.filePath("none")});
    EXPECT_EQ(missing.status, kFailure);
    EXPECT_TRUE(missing.err.startsWith("Error! The project folder does not exist: "));
    EXPECT_EQ(runCli({"check"}).status, kUsage);
    EXPECT_EQ(runCli({"check", project.path(), "x"}).status, kUsage);
}

}  // namespace
}  // namespace tessellor::cli

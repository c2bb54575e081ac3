/*
 * Tests the import command, which reads a device's EDS file and adds PDO rows, SDO request rows
 * and EtherCAT variables to a project. Each test starts from a project holding only the default
 * general parameters, runs import through runCli and checks the rows it prints. The first test
 * follows the new rows through the map command's JSON and the built image's inspect JSON, and
 * expectEachVariableInItsOwnFrame checks that every variable's bytes are carried in order by a
 * single frame. The others check which files an import writes, which table an object's access
 * sends it to, that --no-variables leaves the variable file as it is, and that every refusal
 * leaves the folder byte for byte as before.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <map>
#include <vector>

#include "cli/cli.h"
#include "project/network_file.h"
#include "support/general_parameters_file.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/run_cli.h"

namespace tessellor::cli {
namespace {

using tessellor::testing::ProjectFolder;
using tessellor::testing::runCli;

// The fixtures folder comes from the TESSELLOR_FIXTURES macro, joined to the file name by string
// literal concatenation.
const QString kImportDrive = QStringLiteral(TESSELLOR_FIXTURES "/eds_drive_d12.eds");
const QString kImportModule = QStringLiteral(TESSELLOR_FIXTURES "/eds_io_module_m8.eds");

// A valve whose objects are read only, write only, read-write, three bytes long and of unknown
// access.
const QByteArray kValveFile =
    "[DeviceInfo]\nVendorName=Example\nProductName=Valve V3\n"
    "[2000]\nParameterName=Pressure\nDataType=0x0006\nAccessType=ro\n"
    "[2001]\nParameterName=Setpoint\nDataType=0x0005\nAccessType=wo\n"
    "[2002]\nParameterName=Gain\nDataType=0x0007\nAccessType=rw\n"
    "[2003]\nParameterName=Serial\nDataType=0x0016\nAccessType=ro\n"
    "[2004]\nParameterName=Mode\nDataType=0x0005\n";

// A project as New leaves it once the general parameters are saved.
void writeFreshProject(const ProjectFolder& project) {
    // Only ParGen.xml exists at first, so each file an import writes shows up as a new entry in
    // the snapshot.
    project.write("ParGen.xml", testing::kDefaultParGen);
}

// Every file of the project folder with its bytes.
std::map<QString, QByteArray> projectSnapshot(const ProjectFolder& project) {
    // Only the top level of the folder is listed. The std::map keeps names sorted, which is the
    // order the expected file lists are written in.
    std::map<QString, QByteArray> files;
    const QDir folder(project.path());
    for (const QString& name :
         folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        files[name] = project.read(name);
    return files;
}

// The frame byte that sits at a position of an array: the frame's COB-ID and its byte from 1.
struct FrameByte {
    int cobId = 0;
    int byte = 0;
};
using FramesAt = std::map<int, std::vector<FrameByte>>;
using VariablePlaces = std::map<QString, std::vector<int>>;  // positions, byte by byte

// Each variable's bytes come from one frame only, the one `frameOf` names, byte after byte in
// the frame's order.
void expectEachVariableInItsOwnFrame(const VariablePlaces& variables, const FramesAt& frames,
                                     const std::map<QString, int>& frameOf) {
    // For each variable, every position must be fed by exactly one frame byte, from the frame the
    // map names, and the frame bytes must run on without gaps.
    for (const auto& [name, positions] : variables) {
        SCOPED_TRACE(name.toStdString());
        // ASSERT here returns only from this helper, leaving the caller's remaining checks to run.
        ASSERT_TRUE(frameOf.contains(name));
        ASSERT_FALSE(positions.empty());
        int offset = 0;
        for (size_t k = 0; k < positions.size(); ++k) {
            const auto found = frames.find(positions[k]);
            ASSERT_NE(found, frames.end()) << "position " << positions[k];
            // A position fed by no frame, or by two frames, fails here.
            ASSERT_EQ(found->second.size(), 1u) << "position " << positions[k];
            const FrameByte& carried = found->second.front();
            EXPECT_EQ(carried.cobId, frameOf.at(name));
            // The first byte's frame byte sets the offset. For the drive, Motor_temperature_C at
            // positions 2–5 is fed by frame bytes 4–7, so its offset is 4.
            if (k == 0)
                offset = carried.byte;
            EXPECT_EQ(carried.byte, offset + static_cast<int>(k));
        }
    }
}

// Text that is not JSON gives an empty object, which then fails the checks that follow.
QJsonObject jsonOf(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// The drive's TPDO1 (node 2, variables named D1_…), then the I/O module's TPDO1 and RPDO1
// (node 3, the default prefix) into a new project: each new variable is fed by the row made for
// it, in the files, in the map and in the device image.
TEST(ImportCommand, ImportedRowsFeedTheirOwnVariables) {
    ProjectFolder project;
    writeFreshProject(project);
    // The drive is node 2 and its variables get the prefix D1. Only TPDO1 is imported.
    const auto drive = runCli({"import", project.path(), kImportDrive, "--node", "2", "--prefix",
                               "D1", "--pdo", "TPDO1"});
    ASSERT_EQ(drive.status, kSuccess) << drive.err.toStdString();
    // Stderr stays empty: a successful import prints no warnings.
    EXPECT_EQ(drive.err, "");
    // The dummy byte takes the highest free position, away from the variables.
    EXPECT_EQ(drive.out,
              "Receive_PDO row 1: COB-ID 0x182, bytes at 0 1 1499 2 3 4 5\n"
              "Slave_To_Master row 1: D1_Statusword UInt16 at 0\n"
              "Slave_To_Master row 2: D1_Motor_temperature_C Int32 at 2\n");
    // Options may come before the folder, and the PDO list is comma-separated and matched without
    // regard to case. The receive row starts at 6 because the drive's row took 0–5 and 1499.
    // Transmit starts at 0 because that array was empty.
    const auto module =
        runCli({"import", "--pdo", "tpdo1,RPDO1", project.path(), "--node", "3", kImportModule});
    ASSERT_EQ(module.status, kSuccess) << module.err.toStdString();
    EXPECT_EQ(module.out,
              "Receive_PDO row 2: COB-ID 0x183, bytes at 6 7 8\n"
              "Transmit_PDO row 1: COB-ID 0x203, bytes at 0 1\n"
              "Slave_To_Master row 3: IO_Module_M8_Input_1 UInt8 at 6\n"
              "Slave_To_Master row 4: IO_Module_M8_Analog_input_1 Int16 at 7\n"
              "Master_To_Slave row 1: IO_Module_M8_Output_1 UInt8 at 0\n"
              "Master_To_Slave row 2: IO_Module_M8_Output_mode UInt8 at 1\n");
    // The COB-ID of the row that feeds each variable, as the import printed it.
    const std::map<QString, int> frameOf{
        {"D1_Statusword", 0x182},         {"D1_Motor_temperature_C", 0x182},
        {"IO_Module_M8_Input_1", 0x183},  {"IO_Module_M8_Analog_input_1", 0x183},
        {"IO_Module_M8_Output_1", 0x203}, {"IO_Module_M8_Output_mode", 0x203}};

    const auto map = runCli({"map", project.path(), "--json"});
    ASSERT_EQ(map.status, kSuccess) << map.err.toStdString();
    // Each array of the map is checked on its own, since positions in different arrays are
    // unrelated.
    for (const QJsonValue array : jsonOf(map.out)["arrays"].toArray()) {
        SCOPED_TRACE(array["array"].toString().toStdString());
        FramesAt frames;
        VariablePlaces variables;
        for (const QJsonValue use : array["uses"].toArray()) {
            EXPECT_FALSE(use["conflict"].toBool()) << use["position"].toInt();
            // The map gives COB-IDs as hexadecimal strings, parsed here with base 16 to compare
            // with frameOf.
            if (use["file"] == "PDO_CANopen.xml")
                frames[use["position"].toInt()].push_back(
                    {use["cobId"].toString().toInt(nullptr, 16), use["byte"].toInt()});
            if (use["file"] == "EtherCAT_Slave.xml") {
                // "unfed" would mark a variable that nothing feeds.
                EXPECT_FALSE(use["unfed"].toBool()) << use["name"].toString().toStdString();
                variables[use["name"].toString()].push_back(use["position"].toInt());
            }
        }
        // Guards against a vacuous pass when an array lists no variables.
        EXPECT_FALSE(variables.empty());
        expectEachVariableInItsOwnFrame(variables, frames, frameOf);
    }
    // The project the import leaves behind must also pass the check command.
    EXPECT_EQ(runCli({"check", project.path()}).status, kSuccess);

    const auto built = runCli({"build-image", project.path()});
    ASSERT_EQ(built.status, kSuccess) << built.err.toStdString();
    const auto inspected = runCli({"inspect", project.path(), "--json"});
    ASSERT_EQ(inspected.status, kSuccess) << inspected.out.toStdString();
    const QJsonObject image = jsonOf(inspected.out);
    // Received PDOs feed the slave-to-master variables, and transmitted PDOs read the
    // master-to-slave ones.
    const std::pair<const char*, const char*> routes[] = {{"pdoReceive", "slaveToMaster"},
                                                          {"pdoTransmit", "masterToSlave"}};
    for (const auto& [pdoTable, direction] : routes) {
        SCOPED_TRACE(direction);
        FramesAt frames;
        for (const QJsonValue table : image["canopen"].toArray()) {
            if (table["table"] != QLatin1String(pdoTable))
                continue;
            for (const QJsonValue entry : table["entries"].toArray()) {
                // Slots are numbered from 0 in the image, so slot k is frame byte k + 1, matching
                // FrameByte's numbering from 1. Here the COB-ID is already an integer.
                for (int slot = 0; slot < entry["length"].toInt(); ++slot)
                    frames[entry["slots"][slot].toInt()].push_back(
                        {entry["cobId"].toInt(), slot + 1});
            }
        }
        VariablePlaces variables;
        for (const QJsonValue variable : image["ethercat"][direction]["variables"].toArray()) {
            // A variable covers `size` positions, starting at its own position.
            for (int byte = 0; byte < variable["size"].toInt(); ++byte)
                variables[variable["name"].toString()].push_back(variable["position"].toInt() +
                                                                 byte);
        }
        EXPECT_FALSE(variables.empty());
        expectEachVariableInItsOwnFrame(variables, frames, frameOf);
    }
}

// PDOs and objects in one call: the requests take positions the new PDO rows leave free, the
// variables' names differ from those the PDOs' variables took, and the files are written.
TEST(ImportCommand, PdosAndObjectsInOneCallWriteTheirFilesTogether) {
    // The SDO reads take positions after those the PDO row uses. With variables the PDO takes 0–5
    // and 1499, so the reads start at 6. With --no-variables it takes 0–6, so they start at 7. The
    // SDO variables get the suffix _2 because the PDO's variables already hold their names.
    const struct {
        QStringList options;
        const char* out;
        QStringList files;
    } cases[] = {
        {{"--prefix", "D1"},
         "Receive_PDO row 1: COB-ID 0x182, bytes at 0 1 1499 2 3 4 5\n"
         "SDO_Read row 1: node 2, object 0x6041:00, bytes at 6 7\n"
         "SDO_Read row 2: node 2, object 0x2001:00, bytes at 8 9 10 11\n"
         "Slave_To_Master row 1: D1_Statusword UInt16 at 0\n"
         "Slave_To_Master row 2: D1_Motor_temperature_C Int32 at 2\n"
         "Slave_To_Master row 3: D1_Statusword_2 UInt16 at 6\n"
         "Slave_To_Master row 4: D1_Motor_temperature_C_2 Int32 at 8\n",
         {"CANopen_Network.xml", "EtherCAT_Slave.xml", "PDO_CANopen.xml", "ParGen.xml",
          "SDO_Client_CANopen.xml"}},
        {{"--no-variables"},
         "Receive_PDO row 1: COB-ID 0x182, bytes at 0 1 2 3 4 5 6\n"
         "SDO_Read row 1: node 2, object 0x6041:00, bytes at 7 8\n"
         "SDO_Read row 2: node 2, object 0x2001:00, bytes at 9 10 11 12\n",
         {"CANopen_Network.xml", "PDO_CANopen.xml", "ParGen.xml", "SDO_Client_CANopen.xml"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        ProjectFolder project;
        writeFreshProject(project);
        const auto before = projectSnapshot(project);
        // "0x6041, 2001:0" shows that spaces, a missing 0x and an explicit sub-index are accepted.
        // The output prints every object as 0xINDEX:SUB.
        const auto both = runCli(QStringList{"import", project.path(), kImportDrive, "--node", "2",
                                             "--pdo", "TPDO1", "--sdo", "0x6041, 2001:0"} +
                                 c.options);
        ASSERT_EQ(both.status, kSuccess) << both.err.toStdString();
        EXPECT_EQ(both.out, c.out);
        const auto after = projectSnapshot(project);
        QStringList names;
        for (const auto& [name, bytes] : after)
            names << name;
        // The exact set of files: only the variable file differs between the two cases, and
        // nothing else is created.
        EXPECT_EQ(names, c.files);
        EXPECT_EQ(after.at("ParGen.xml"), before.at("ParGen.xml"));
        // The new request rows carry Poll_Time="1000".
        EXPECT_TRUE(after.at("SDO_Client_CANopen.xml").contains(R"(Poll_Time="1000")"));
        // The device is kept with its node ID, its name and its file.
        const Result<std::vector<KeptDevice>> network =
            readNetwork(project.filePath("CANopen_Network.xml"));
        ASSERT_TRUE(network.ok());
        ASSERT_EQ(network->size(), 1u);
        QFile drive(kImportDrive);
        ASSERT_TRUE(drive.open(QIODevice::ReadOnly));
        // The name is "D1" when that prefix is given and "Drive D12" otherwise. The file is kept
        // by name only, together with the EDS file's bytes. QStringList::contains compares whole
        // elements, so only the first case matches.
        EXPECT_EQ(network->front(), (KeptDevice{2, c.options.contains("D1") ? "D1" : "Drive D12",
                                                "eds_drive_d12.eds", drive.readAll()}));
        // The text map must report no conflicting and no unfed position.
        const auto map = runCli({"map", project.path()});
        EXPECT_FALSE(map.out.contains("conflict")) << map.out.toStdString();
        EXPECT_FALSE(map.out.contains("unfed")) << map.out.toStdString();
    }
}

// Objects only: read-only and read-write objects are read, write-only ones written; the PDO file
// is left alone.
TEST(ImportCommand, ObjectsGoToTheTableTheirAccessAllows) {
    QTemporaryDir devices;
    ProjectFolder project;
    writeFreshProject(project);
    const QString valve = devices.filePath("valve.eds");
    QFile file(valve);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kValveFile);
    file.close();
    // Objects are named with and without 0x. The read-only 2000 and read-write 2002 go to SDO_Read
    // at 0–1 and 2–5, while the write-only 2001 goes to SDO_Write at 0, in its own numbering. The
    // sizes follow the types shown in the output.
    const auto imported =
        runCli({"import", project.path(), valve, "--node", "9", "--sdo", "2000,0x2001,2002"});
    ASSERT_EQ(imported.status, kSuccess) << imported.err.toStdString();
    EXPECT_EQ(imported.out,
              "SDO_Read row 1: node 9, object 0x2000:00, bytes at 0 1\n"
              "SDO_Read row 2: node 9, object 0x2002:00, bytes at 2 3 4 5\n"
              "SDO_Write row 1: node 9, object 0x2001:00, bytes at 0\n"
              "Slave_To_Master row 1: Valve_V3_Pressure UInt16 at 0\n"
              "Slave_To_Master row 2: Valve_V3_Gain UInt32 at 2\n"
              "Master_To_Slave row 1: Valve_V3_Setpoint UInt8 at 0\n");
    // No PDO was requested, so no PDO file is created.
    EXPECT_FALSE(QFile::exists(project.filePath("PDO_CANopen.xml")));
}

// Without variables the rows take positions no row and no variable of the project uses, and the
// variable file stays as it is, even when its positions are not where the editor lays them out:
// an import with variables would move such a variable ("Far", which the layout puts at 2) away
// from what addresses it, and is refused.
TEST(ImportCommand, WithoutVariablesOnlyTheCanOpenFileChanges) {
    ProjectFolder project;
    writeFreshProject(project);
    // Near covers positions 0–1 and Far covers 10–11, leaving 2 to 9 free.
    project.write("EtherCAT_Slave.xml",
                  "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                  R"(<row Enable="Y" Type="UInt16" Length="2" Name="Near" Position="0" )"
                  R"(BitStart="0"/>)"
                  R"(<row Enable="Y" Type="UInt16" Length="2" Name="Far" Position="10" )"
                  R"(BitStart="0"/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/>)"
                  "</EtherCAT_Slave_Variables></EtherCAT_Slave>");
    const auto before = projectSnapshot(project);
    const auto moved =
        runCli({"import", project.path(), kImportDrive, "--node", "2", "--pdo", "TPDO1"});
    // The refusal must name the variable that would move.
    EXPECT_EQ(moved.status, kFailure);
    EXPECT_TRUE(
        moved.err.startsWith("Error! The import would move or leave out the EtherCAT "
                             "variable \"Far\""))
        << moved.err.toStdString();
    EXPECT_EQ(projectSnapshot(project), before);

    // The seven bytes of the row go to 2–8, the first seven free positions, which stay clear of
    // Near at 0–1 and Far at 10–11.
    const auto plain = runCli({"import", project.path(), kImportDrive, "--node", "2", "--pdo",
                               "TPDO1", "--no-variables"});
    ASSERT_EQ(plain.status, kSuccess) << plain.err.toStdString();
    EXPECT_EQ(plain.out, "Receive_PDO row 1: COB-ID 0x182, bytes at 2 3 4 5 6 7 8\n");
    // The variable file stays identical byte for byte, Far's position 10 included.
    EXPECT_EQ(project.read("EtherCAT_Slave.xml"), before.at("EtherCAT_Slave.xml"));
}

// A refused import says why and leaves every file of the project as it was.
TEST(ImportCommand, RefusalsLeaveEveryFileUntouched) {
    QTemporaryDir devices;
    const QString valve = devices.filePath("valve.eds");
    QFile file(valve);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kValveFile);
    file.close();
    // Messages starting "Usage error" go with status 2, the other refusals with status 1.
    const struct {
        const char* name;
        QString device;
        QStringList options;
        // An empty pair has a null name and is skipped. When given, it is written after the base
        // files and so replaces one of them.
        std::pair<const char*, QByteArray> extraFile;  // written into the project first
        int status;
        const char* reason;  // the start of the message
    } cases[] = {
        {"unknown PDO",
         kImportDrive,
         {"--node", "2", "--pdo", "TPDO1,TPDO9"},
         {},
         1,
         "Error! The device file describes no PDO TPDO9\n"},
        {"refused PDO",
         kImportDrive,
         {"--node", "2", "--pdo", "TPDO2"},
         {},
         1,
         "Error! The PDO TPDO2 cannot be imported: more than 8 bytes\n"},
        {"object not described",
         kImportDrive,
         {"--node", "2", "--sdo", "0x6041,0x1003:07"},
         {},
         1,
         "Error! The device file describes no object 0x1003:07\n"},
        {"object of three bytes",
         valve,
         {"--node", "2", "--sdo", "0x2003"},
         {},
         1,
         "Error! The object 0x2003:00 cannot be imported: only objects of 1, 2 or 4 bytes can "
         "be requested\n"},
        {"object of unknown access",
         valve,
         {"--node", "2", "--sdo", "2004"},
         {},
         1,
         "Error! The object 0x2004:00 cannot be imported: the access of the object is not "
         "known\n"},
        // The SDO read at position 3 lies where the drive's Statusword would go, after "Kept".
        {"variable position used",
         kImportDrive,
         {"--node", "2", "--pdo", "TPDO1"},
         {},
         1,
         "Error! A new EtherCAT variable would lie at position 3 of its array"},
        {"no room for the requests",
         kImportDrive,
         {"--node", "2", "--pdo", "TPDO1", "--sdo", "6041", "--no-variables"},
         {"SDO_Client_CANopen.xml",
          "<SDO_Client_CANopen><SDO_Read>" +
              QByteArray(R"(<row Device_ID="4" Index="0x2000" SubIndex="0" NByte="1" )"
                         R"(Poll_Time="100" Address_B1="3" TimeOut="0"/>)")
                  .repeated(256) +
              "</SDO_Read><SDO_Write/></SDO_Client_CANopen>"},
         1,
         "Error! There is room for 0 more rows in the table "},
        {"a row the editor refuses",
         kImportDrive,
         {"--node", "2", "--pdo", "TPDO1", "--no-variables"},
         {"PDO_CANopen.xml",
          R"(<PDO_CANopen><Receive_PDO><row COB-ID="0x181" Dimension="9" Address_B1="20"/>)"
          R"(</Receive_PDO><Transmit_PDO/></PDO_CANopen>)"},
         1,
         "PDO_CANopen.xml: Error row 1"},
        {"unreadable project file",
         kImportDrive,
         {"--node", "2"},
         {"SDO_Server_CANopen.xml", "<SDO_Server"},
         1,
         "Error! Cannot read the file "},
        {"unreadable device file",
         devices.filePath("none.eds"),
         {"--node", "2"},
         {},
         1,
         "Error! Cannot read the file "},
        {"no node",
         kImportDrive,
         {"--pdo", "TPDO1"},
         {},
         2,
         "Usage error: missing option: --node\n"},
        {"node out of range",
         kImportDrive,
         {"--node", "0"},
         {},
         2,
         "Usage error: the node ID of --node is not 1 to 127: 0\n"},
        {"object not hexadecimal",
         kImportDrive,
         {"--node", "2", "--sdo", "0x6041,status"},
         {},
         2,
         "Usage error: not an object INDEX[:SUB] in hexadecimal: status\n"},
        {"object named twice",
         kImportDrive,
         {"--node", "2", "--sdo", "6041,0x6041:0"},
         {},
         2,
         "Usage error: named twice: 0x6041:0\n"},
        {"empty PDO list",
         kImportDrive,
         {"--node", "2", "--pdo", " , "},
         {},
         2,
         "Usage error: the option --pdo names nothing\n"},
        {"prefix without variables",
         kImportDrive,
         {"--node", "2", "--prefix", "D1", "--no-variables"},
         {},
         2,
         "Usage error: --prefix and --no-variables cannot be given together\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectFolder project;
        writeFreshProject(project);
        // Kept takes positions 0–1. The drive's Statusword would follow it at 2–3, which collides
        // with the SDO read at 3 below.
        project.write("EtherCAT_Slave.xml",
                      "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                      R"(<row Enable="Y" Type="UInt16" Length="2" Name="Kept" Position="0" )"
                      R"(BitStart="0"/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/>)"
                      "</EtherCAT_Slave_Variables></EtherCAT_Slave>");
        // One SDO read for node 4 at position 3. The "no room" case replaces this file with 256
        // copies of the row, which leaves room for no more.
        project.write("SDO_Client_CANopen.xml",
                      "<SDO_Client_CANopen><SDO_Read>"
                      R"(<row Device_ID="4" Index="0x2000" SubIndex="0" NByte="1" )"
                      R"(Poll_Time="100" Address_B1="3" TimeOut="0"/>)"
                      "</SDO_Read><SDO_Write/></SDO_Client_CANopen>");
        if (c.extraFile.first)
            project.write(c.extraFile.first, c.extraFile.second);
        const auto before = projectSnapshot(project);
        // The folder and the device come first, then the options of the case.
        const auto run = runCli(QStringList{"import", project.path(), c.device} + c.options);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        // Only the start of the message is compared, so messages that go on with details still
        // match.
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.reason))) << run.err.toStdString();
        // Nothing is printed to stdout: no row is reported before the refusal.
        EXPECT_EQ(run.out, "");
        // Every file keeps its bytes, including any file the case wrote first.
        EXPECT_EQ(projectSnapshot(project), before);
    }
}

}  // namespace
}  // namespace tessellor::cli

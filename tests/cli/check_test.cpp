/*
 * Checks the check command, which reports problems in a project on standard output, either as
 * lines of the form "file: severity: message" or as a JSON object with counts and findings. The
 * expected lines put the editor's error for each file first, then the refusals of the build-image,
 * eds and esi writers, then warnings, and check writes nothing into the project. Each case writes
 * files into a fresh ProjectFolder and runs runCli; the exit status is success when there is
 * nothing to report, failure on errors, and under --strict failure on warnings as well. Further
 * tests cover folders that are not projects, usage errors, escaping of control characters and the
 * JSON fields.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "cli/cli.h"
#include "project/project_store.h"
#include "support/project_folder.h"
#include "support/run_cli.h"

namespace tessellor::cli {
namespace {

using tessellor::testing::ProjectFolder;
using tessellor::testing::runCli;

// A group file with one Slave_to_Master row of group G whose Num_Variables is the given text, and
// an empty Master_to_Slave section.
QByteArray groupsFile(const char* slaveToMasterCount) {
    return QByteArray(
               R"(<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master><row Group_Name="G" Num_Variables=")") +
           slaveToMasterCount +
           R"(" Mnemonic=""/></Slave_to_Master><Master_to_Slave/></PROFINET_Master_to_Modbus_TCP_Master>)";
}

// A variables file with one Int8 row of group G at position 0 going Slave To Master, and one
// Master To Slave row whose Type and Length are given.
QByteArray variablesFile(const char* masterToSlaveType, const char* length) {
    return QByteArray(
               R"(<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master><row Enable="Y" Type="Int8" Length="1" Name="a" InitValue="" Position="0" BitStart="0" Group="G" Mnemonic=""/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave><row Enable="Y" Type=")") +
           masterToSlaveType + R"(" Length=")" + length +
           R"(" Name="b" Position="0" BitStart="0" Group="" Mnemonic=""/></EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>)";
}

// Dimension 9 is one above the 1 to 8 that the editor allows.
const QByteArray kPdoDimensionNine =
    R"(<PDO_CANopen><Receive_PDO><row COB-ID="0x181" Dimension="9" Address_B1="0" TimeOut="0"/></Receive_PDO><Transmit_PDO/></PDO_CANopen>)";

// The variable of the Slave To Master direction reads a position nothing fills.
constexpr char kVariableUnfed[] =
    "EtherCAT_Slave.xml: warning: section EtherCAT_Slave_To_Master, row 1: position 0 of the "
    "array in is taken, but no row puts it";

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
          {"EtherCAT_Slave.xml", variablesFile("Array", "4")},
          {"PDO_CANopen.xml",
           R"(<PDO_CANopen><Receive_PDO><row COB-ID="0x181" Dimension="1" Address_B1="0" TimeOut="0"/></Receive_PDO><Transmit_PDO/></PDO_CANopen>)"}},
         {}},
        {"project of one empty file", {{"ParGen.xml", "<Par_Gen/>"}}, {}},
        {"general parameters",
         {{"ParGen.xml", "<Par_Gen><CANopen_IDDev>200</CANopen_IDDev></Par_Gen>"}},
         {"ParGen.xml: error: Error CANopen!! ID Device must be between 1 and 127"}},
        {"group count",
         {{"EtherCAT_Slave_Group.xml", groupsFile("0")}},
         {"EtherCAT_Slave_Group.xml: error: Error row 1!! [Slave to Master] Num Variables must be "
          "beetween 1 and 256"}},
        {"variable length, refused by the writers too",
         {{"EtherCAT_Slave.xml", variablesFile("Array", "300")}},
         {"EtherCAT_Slave.xml: error: Error row 1!! [Master to Slave] Length must be beetween 1 "
          "and 255",
          "build-image: error: Error! The device image was not built. File %1/EtherCAT_Slave.xml, "
          "section EtherCAT_Master_To_Slave, row 1: the value of Length is out of range: 300",
          "esi: error: Error in the file %1/EtherCAT_Slave.xml, section EtherCAT_Master_To_Slave, "
          "row 1",
          kVariableUnfed}},
        {"a CANopen file, refused by the writers too",
         {{"PDO_CANopen.xml", kPdoDimensionNine}},
         {"PDO_CANopen.xml: error: Error row 1!! [Receive PDO] Dimension must be between 1 and 8",
          "build-image: error: Error! The device image was not built. File %1/PDO_CANopen.xml, "
          "section "
          "Receive_PDO, row 1: the value of Dimension is out of range: 9",
          "eds: error: Error in the file %1/PDO_CANopen.xml, section Receive_PDO, row 1"}},
        {"several files",
         {{"EtherCAT_Slave_Group.xml", groupsFile("300")},
          {"EtherCAT_Slave.xml", variablesFile("String", "0")},
          {"PDO_CANopen.xml", kPdoDimensionNine}},
         {"EtherCAT_Slave_Group.xml: error: Error row 1!!",
          "EtherCAT_Slave.xml: error: Error row 1!!", "PDO_CANopen.xml: error: Error row 1!!",
          "build-image: error: Error! The device image was not built. File %1/PDO_CANopen.xml",
          "eds: error: Error in the file %1/PDO_CANopen.xml",
          "esi: error: Error in the file %1/EtherCAT_Slave", kVariableUnfed}},
        {"unreadable file",
         {{"EtherCAT_Slave_Group.xml", "not xml"}},
         {"EtherCAT_Slave_Group.xml: error: Error! Cannot read the file "
          "%1/EtherCAT_Slave_Group.xml",
          "build-image: error: Error! Cannot read the file %1/EtherCAT_Slave_Group.xml"}},
    };
    // Each case gets its own temporary folder, so no file carries over between cases.
    for (const auto& c : cases) {
        ProjectFolder project;
        for (const auto& [name, content] : c.files)
            project.write(name, content);
        const auto outcome = runCli({"check", project.path()});
        // Success is expected exactly when the case lists no line.
        EXPECT_EQ(outcome.status, c.lines.empty() ? kSuccess : kFailure) << c.name;
        // Findings go to standard output; standard error stays empty even when the status is a
        // failure.
        EXPECT_TRUE(outcome.err.isEmpty()) << c.name;
        // Skipping empty parts drops the empty piece after the final newline.
        const QStringList lines = outcome.out.split(u'\n', Qt::SkipEmptyParts);
        // ASSERT stops the case here, before the loop indexes lines that may not exist.
        ASSERT_EQ(lines.size(), std::ssize(c.lines)) << c.name << "\n" << outcome.out.toStdString();
        for (size_t i = 0; i < c.lines.size(); ++i) {
            // The paths in messages use native separators, so %1 is filled with the converted
            // folder path.
            const QString expected =
                QString::fromUtf8(c.lines[i]).arg(QDir::toNativeSeparators(project.path()));
            // Only the start of each line is compared, so the expected texts can leave off the end
            // of longer messages.
            EXPECT_TRUE(lines[static_cast<qsizetype>(i)].startsWith(expected))
                << c.name << "\n"
                << lines[static_cast<qsizetype>(i)].toStdString();
        }
        // Even when the build-image rule runs, check creates no bin folder in the project.
        EXPECT_FALSE(QDir(project.filePath("bin")).exists()) << c.name;
    }
}

// A folder that holds none of the project files is no project: every command that reads a
// project refuses it and writes nothing into it, not even the bin folder.
TEST(CheckCommand, EveryCommandRefusesAFolderWithoutProjectFiles) {
    ProjectFolder folder;
    folder.write("notes.txt", "not a project");
    // A name that only contains a project file's name does not count: PROJECTS_ParGen.xml is not
    // ParGen.xml.
    folder.write("PROJECTS_ParGen.xml", "<Par_Gen/>");
    // Used as the output of eds and esi; it must not be created.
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
    // Only the two files written by the test remain, so no command left an output, a bin folder or
    // any other entry.
    QStringList left = QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    left.sort();
    EXPECT_EQ(left, QStringList({"PROJECTS_ParGen.xml", "notes.txt"}));
}

// A configuration the window has just created holds no file yet: the tool takes it as the
// project it is. A bin folder alone elsewhere makes no project.
TEST(CheckCommand, AConfigurationJustCreatedInTheWindowIsAProject) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The loop reads settings.projectPath after createProject, so these settings are where the
    // store puts the folder of the new configuration.
    ProgramSettings settings;
    ProjectStore store(home.path(), settings);
    // The PROJECTS folder is made before createProject runs.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("PROJECTS")));
    ASSERT_TRUE(store.createProject(QStringLiteral("Line 3")).ok());
    for (const char* command : {"check", "build-image"}) {
        const auto outcome = runCli({command, settings.projectPath});
        EXPECT_EQ(outcome.status, kSuccess) << command << outcome.err.toStdString();
    }
    // build-image wrote bank1 at the path that the store's files name.
    EXPECT_TRUE(QFile::exists(store.files().bank1));

    ProjectFolder elsewhere;
    // A bin folder holding an image, with no project file beside it, is refused.
    elsewhere.write("bin/old.bin", "");
    EXPECT_EQ(runCli({"check", elsewhere.path()}).status, kFailure);
}

TEST(CheckCommand, MissingFolderAndUsage) {
    ProjectFolder project;
    const auto missing = runCli({"check", project.filePath("none")});
    EXPECT_EQ(missing.status, kFailure);
    EXPECT_TRUE(missing.err.startsWith("Error! The project folder does not exist: "));
    // Usage errors: no folder, an extra operand, options with no folder, and the unknown option
    // --all.
    for (const QStringList& arguments :
         {QStringList{"check"}, QStringList{"check", project.path(), "x"},
          QStringList{"check", "--json", "--strict"},
          QStringList{"check", "--all", project.path()}})
        EXPECT_EQ(runCli(arguments).status, kUsage) << arguments.join(u' ').toStdString();
}

// A PDO whose COB-ID CANopen reserves (a warning) and, when asked, one of nine bytes (an error).
QByteArray pdoFile(bool withError) {
    // The row with COB-ID 0x701 gives the warning, and the optional second row with Dimension 9
    // gives the error, on row 2.
    return QByteArray(
               R"(<PDO_CANopen><Receive_PDO><row COB-ID="0x701" Dimension="1" Address_B1="0" TimeOut="0"/>)") +
           (withError ? R"(<row COB-ID="0x201" Dimension="9" Address_B1="0" TimeOut="0"/>)" : "") +
           "</Receive_PDO><Transmit_PDO/></PDO_CANopen>";
}

TEST(CheckCommand, FailsOnErrorsAndUnderStrictOnWarningsToo) {
    const struct {
        const char* name;
        std::optional<bool> pdoError;  // a PDO file without PDOs when empty
        int status;
        int strictStatus;
    } cases[] = {
        {"clean", std::nullopt, kSuccess, kSuccess},
        {"warnings only", false, kSuccess, kFailure},
        {"an error", true, kFailure, kFailure},
    };
    for (const auto& c : cases) {
        ProjectFolder project;
        // With no PDO rows at all, nothing is reported.
        project.write("PDO_CANopen.xml",
                      c.pdoError ? pdoFile(*c.pdoError)
                                 : "<PDO_CANopen><Receive_PDO/><Transmit_PDO/></PDO_CANopen>");
        EXPECT_EQ(runCli({"check", project.path()}).status, c.status) << c.name;
        // --strict turns a run with only warnings into a failure.
        EXPECT_EQ(runCli({"check", "--strict", project.path()}).status, c.strictStatus) << c.name;
        // Options are also accepted after the folder, and --json keeps the same status as text
        // output.
        EXPECT_EQ(runCli({"check", project.path(), "--json", "--strict"}).status, c.strictStatus)
            << c.name;
    }
}

TEST(CheckCommand, TextLinesCarryTheSeverity) {
    ProjectFolder project;
    project.write("PDO_CANopen.xml", pdoFile(true));
    const QStringList lines =
        runCli({"check", project.path()}).out.split(u'\n', Qt::SkipEmptyParts);
    // The error on row 2 and the two writer refusals come before the warning on row 1, so the
    // order follows severity and not rows.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("PDO_CANopen.xml: error: Error row 2!! [Receive PDO]"));
    EXPECT_TRUE(lines[1].startsWith("build-image: error: "));
    EXPECT_TRUE(lines[2].startsWith("eds: error: "));
    EXPECT_EQ(lines[3],
              "PDO_CANopen.xml: warning: section Receive_PDO, row 1: the COB-ID 0x701 "
              "lies in a range that CANopen reserves for NMT error control (heartbeat, "
              "boot-up)");
}

// Names from the project reach a terminal with their control characters escaped: a C1 control
// (U+009B) and a CR kept by a character reference.
TEST(CheckCommand, TextEscapesControlCharacters) {
    ProjectFolder project;
    // The name holds U+009B as UTF-8 bytes C2 9B and a CR written as the reference &#13;, which
    // the parser decodes to the character.
    const QByteArray row =
        R"(<row Enable="Y" Type="Int8" Length="1" Name="a)"
        "\xC2\x9B"
        R"(2J&#13;" InitValue="" Position="0" BitStart="0" Group="" Mnemonic=""/>)";
    // The same row is written twice, so the duplicate-name finding quotes the name.
    project.write("EtherCAT_Slave.xml",
                  "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + row +
                      row +
                      "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/>"
                      "</EtherCAT_Slave_Variables></EtherCAT_Slave>");
    const QString out = runCli({"check", project.path()}).out;
    // Each control character is shown as a backslash, x and two lower-case hex digits.
    EXPECT_TRUE(out.contains(uR"(the name "a\x9b2J\x0d" is also used by row 1)"))
        << out.toStdString();
    EXPECT_FALSE(out.contains(QChar(0x9B)));
    EXPECT_FALSE(out.contains(u'\r'));
}

TEST(CheckCommand, JsonGivesEveryFindingWithTheFieldsThatApply) {
    ProjectFolder project;
    project.write("PDO_CANopen.xml", pdoFile(true));
    // The blank in the device name triggers the host-name-characters rule.
    project.write("ParGen.xml",
                  "<Par_Gen><Eth_Conn_Device_Name>a b</Eth_Conn_Device_Name></Par_Gen>");
    const auto outcome = runCli({"check", "--json", project.path()});
    EXPECT_EQ(outcome.status, kFailure);
    QJsonParseError parseError;
    const QJsonObject document =
        QJsonDocument::fromJson(outcome.out.toUtf8(), &parseError).object();
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << outcome.out.toStdString();
    // QJsonObject lists keys in sorted order; exactly these three are at the top level.
    EXPECT_EQ(document.keys(), QStringList({"errors", "findings", "warnings"}));
    // Three errors come from the editor, build-image and eds; the two warnings are the host name
    // and the reserved COB-ID.
    EXPECT_EQ(document["errors"].toInt(), 3);
    EXPECT_EQ(document["warnings"].toInt(), 2);
    const QJsonArray findings = document["findings"].toArray();
    ASSERT_EQ(findings.size(), 5);
    const QJsonObject editor = findings[0].toObject();
    EXPECT_EQ(editor,
              QJsonObject(
                  {{"severity", "error"},
                   {"file", "PDO_CANopen.xml"},
                   {"section", "Receive_PDO"},
                   {"row", 2},
                   {"column", "Dimension"},
                   {"rule", "editor"},
                   {"message", "Error row 2!! [Receive PDO] Dimension must be between 1 and 8"}}));
    // Fields that do not apply are left out, not written as null: a writer refusal carries only
    // message, rule and severity.
    EXPECT_EQ(findings[1].toObject().keys(), QStringList({"message", "rule", "severity"}));
    EXPECT_EQ(findings[1].toObject()["rule"], "build-image");
    const QJsonObject hostName = findings[3].toObject();
    // The ParGen finding names a file and a column but has no section or row.
    EXPECT_EQ(hostName.keys(), QStringList({"column", "file", "message", "rule", "severity"}));
    EXPECT_EQ(hostName["rule"], "host-name-characters");
    EXPECT_EQ(hostName["column"], "Eth_Conn_Device_Name");
    EXPECT_EQ(findings[4].toObject()["rule"], "pdo-cob-id-reserved");
    // The row is a JSON number counted from 1.
    EXPECT_EQ(findings[4].toObject()["row"], 1);
}

}  // namespace
}  // namespace tessellor::cli

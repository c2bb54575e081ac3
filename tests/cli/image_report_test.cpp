/*
 * Exercises the inspect command, which reads a parameter block and a table region and reports them
 * as JSON or as text. One test builds an image in memory from a project that covers parameters, a
 * PDO and EtherCAT variables. For each case it damages copies of the two byte arrays, writes them
 * as files and checks the reported problems and selected JSON values through the dotted-path
 * helper `at`. The other tests build through the CLI into the project's bin folder, inspect that
 * folder as text, check usage and missing-file errors, and check that control characters stored in
 * a name come out escaped.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <functional>

#include "base/identity.h"
#include "cli/cli.h"
#include "image/image_builder.h"
#include "support/project_folder.h"
#include "support/run_cli.h"

namespace tessellor::cli {
namespace {

using namespace Qt::StringLiterals;
using tessellor::testing::ProjectFolder;
using tessellor::testing::runCli;

// Base offset in the table region for the writes that damage ethercat fields. The truncation case
// keeps kSection + 100 = 57344 + 100 = 57444 bytes, the number its expected problem names.
constexpr qsizetype kSection = 0xE000;

// A project touching every part of the image: parameters, a PDO, variables with a group and
// an initial value.
void writeProject(const ProjectFolder& project) {
    project.write("ParGen.xml",
                  "<Par_Gen><Ethernet_IP1>10</Ethernet_IP1><Ethernet_IP2>1</Ethernet_IP2>"
                  "<Ethernet_IP3>2</Ethernet_IP3><Ethernet_IP4>3</Ethernet_IP4>"
                  "<EtherCAT_Slave_Name>conv</EtherCAT_Slave_Name>"
                  "<EtherCAT_Slave_Revision_Number>7</EtherCAT_Slave_Revision_Number></Par_Gen>");
    // Dimension 2 with addresses 10 and 11, which the round trip reads back as slots 0 and 1 of
    // the first entry.
    project.write("PDO_CANopen.xml",
                  R"(<PDO_CANopen><Receive_PDO><row COB-ID="0x181" Dimension="2" Address_B1="10"
                     Address_B2="11" TimeOut="500"/></Receive_PDO><Transmit_PDO/></PDO_CANopen>)");
    project.write(
        "EtherCAT_Slave_Group.xml",
        R"(<G><Slave_to_Master><row Group_Name="Drive" Num_Variables="1"/></Slave_to_Master>
                     <Master_to_Slave/></G>)");
    // Speed's initial value 300 is 0x012C, which comes back low byte first as "2C01". Cmd has no
    // InitValue and is expected as null. Only Speed is expected in group 0; On's group is null.
    project.write("EtherCAT_Slave.xml",
                  R"(<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>
           <row Enable="Y" Type="Int16" Length="2" Name="Speed" InitValue="300" Position="0" BitStart="0"/>
           <row Enable="Y" Type="Bool" Length="1" Name="On" InitValue="" Position="2" BitStart="0"/>
           </EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>
           <row Enable="Y" Type="String" Length="4" Name="Cmd" Position="0" BitStart="0"/>
           </EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>)");
}

// Each dot-separated step that parses as an integer indexes an array, and any other step is an
// object key, as in "canopen.4.entries.0.cobId". A missing key or an out-of-range index yields
// Undefined, which the cases use to expect absent parts.
QJsonValue at(const QJsonObject& object, const QString& path) {
    QJsonValue value = object;
    for (const QString& step : path.split(u'.')) {
        bool isIndex = false;
        // A step made only of digits is always taken as an index, so an object key made only of
        // digits cannot be reached with this helper.
        const int index = step.toInt(&isIndex);
        value = isIndex ? value.toArray().at(index) : value.toObject().value(step);
    }
    return value;
}

// Writes low byte first, so 0xFFFFFFF0 becomes F0 FF FF FF. The array is not grown, so `offset`
// must leave four bytes inside it.
void putWord(QByteArray& bytes, qsizetype offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

QByteArray randomBytes(qsizetype size) {
    // A fixed seed gives the same bytes on every run, and both calls in the random case start from
    // the same sequence.
    QRandomGenerator random(42);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

TEST(InspectCommand, RoundTripAndDamagedImages) {
    ProjectFolder project;
    writeProject(project);
    // The image is built in memory from the project files, without going through the CLI.
    const auto built = image::Build_Image(project.files());
    ASSERT_TRUE(built) << built.error().render().toStdString();

    // A null `problem` expects success and no problems. Otherwise the command must fail and some
    // problem must start with the text. Every string starts with "", so the random case needs only
    // failure and at least one problem.
    const struct {
        const char* name;
        std::function<void(QByteArray& block, QByteArray& region)> damage;
        const char* problem;  // the start of a problem expected, or nullptr for none
        std::vector<std::pair<const char*, QJsonValue>> values;
    } cases[] = {
        {"round trip",
         [](QByteArray&, QByteArray&) {},
         nullptr,
         {{"parameterBlock.ipAddress", "10.1.2.3"},
          {"parameterBlock.etherCatSlaveName", "conv"},
          {"parameterBlock.configurationVersion", identity::kSoftwareVersion},
          {"parameterBlock.blockSum.matches", true},
          {"canopen.4.count", 1},
          {"canopen.4.entries.0.cobId", 0x181},
          {"canopen.4.entries.0.slots.1", 11},
          {"canopen.4.entries.0.timeValue", 500},
          {"ethercat.header.revision", 7},
          {"ethercat.slaveToMaster.variables.0.name", "Speed"},
          {"ethercat.slaveToMaster.variables.0.typeName", "Int16"},
          {"ethercat.slaveToMaster.variables.0.initialValue", "2C01"},
          {"ethercat.slaveToMaster.variables.0.group", 0},
          {"ethercat.slaveToMaster.variables.1.position", 2},
          {"ethercat.slaveToMaster.variables.1.group", QJsonValue()},
          {"ethercat.slaveToMaster.groups.0", "Drive"},
          {"ethercat.masterToSlave.variables.0.size", 4},
          {"ethercat.masterToSlave.variables.0.initialValue", QJsonValue()}}},
        {"wrong block sum",
         [](QByteArray& block, QByteArray&) { block[0x50] = 'K'; },
         "The block sum does not match: stored ",
         {{"parameterBlock.etherCatSlaveName", "Konv"},
          {"parameterBlock.blockSum.matches", false}}},
        {"truncated parameter block",
         [](QByteArray& block, QByteArray&) { block.chop(1); },
         "The parameter block is not 2048 bytes long; it holds 2047 bytes",
         {{"parameterBlock", QJsonValue::Undefined}, {"canopen.4.count", 1}}},
        {"truncated table region",
         [](QByteArray&, QByteArray& region) { region.truncate(kSection + 100); },
         "The table region is shorter than its fixed part; it holds 57444 bytes",
         {{"ethercat", QJsonValue::Undefined}, {"canopen.4.count", 1}}},
        // An oversized file is read only to the limit, and named with its real size.
        {"oversized table region",
         [](QByteArray&, QByteArray& region) { region.resize(300000, '\x7F'); },
         "The table region is longer than the device holds; it holds 300000 bytes",
         {{"ethercat.slaveToMaster.variables.0.name", "Speed"}}},
        {"oversized parameter block",
         [](QByteArray& block, QByteArray&) { block.resize(200000, '\0'); },
         "The parameter block is not 2048 bytes long; it holds 200000 bytes",
         {{"parameterBlock", QJsonValue::Undefined}}},
        {"name address outside",
         [](QByteArray&, QByteArray& region) { putWord(region, kSection + 40 + 28, 0xFFFFFFF0); },
         "A field points outside its table or section: ethercat.slaveToMaster.variables[0].name, "
         "value 0xFFFFFFF0",
         {{"ethercat.slaveToMaster.variables.0.name", QJsonValue()},
          {"ethercat.slaveToMaster.variables.1.name", "On"}}},
        {"a variable beyond the array",
         [](QByteArray&, QByteArray& region) { putWord(region, kSection + 40 + 4, 2147483647); },
         "A field points outside its table or section: "
         "ethercat.slaveToMaster.variables[0].position, value 2147483647",
         {{"ethercat.slaveToMaster.variables.0.position", 2147483647}}},
        {"initial value beyond the end",
         [](QByteArray&, QByteArray& region) {
             // The word is computed from region.size(), so the expected problem gives only the
             // field name, with no value to match.
             putWord(region, kSection + 40 + 20,
                     0x80000 + static_cast<std::uint32_t>(region.size()) - 1);
         },
         "A field points outside its table or section: "
         "ethercat.slaveToMaster.variables[0].initialValue",
         {}},
        {"group name without its end",
         [](QByteArray&, QByteArray& region) {
             // The group name is made to start at the region's last byte.
             putWord(region, kSection + 16424,
                     0x80000 + static_cast<std::uint32_t>(region.size()) - 1);
             // That last byte is overwritten with a letter, so no end of the name can follow
             // inside the region.
             region[region.size() - 1] = 'x';
         },
         "A field points outside its table or section: ethercat.slaveToMaster.groups[0]",
         {{"ethercat.slaveToMaster.groups.0", QJsonValue()}}},
        {"counts beyond their tables",
         [](QByteArray& block, QByteArray& region) {
             // A table count of 513 is expected as the problem's value, while the JSON reports
             // that table's count as 512.
             putWord(block, 0x0AC, 513);
             // This second damaged count may add another problem. The check needs only the
             // tableCounts one to be among those listed.
             putWord(region, kSection + 28, 0xFFFF);
         },
         "A field points outside its table or section: parameterBlock.tableCounts[0], value 513",
         {{"canopen.0.count", 512}}},
        {"random bytes",
         [](QByteArray& block, QByteArray& region) {
             // Both arrays come from the same seed, so the block equals the first 2048 bytes of
             // the region.
             block = randomBytes(2048);
             region = randomBytes(kSection + 16557 + 40);
         },
         "",
         {}},
    };
    for (const auto& c : cases) {
        // Every case damages fresh copies of the built image, so damage never carries into the
        // next case.
        QByteArray block = built->parameterBlock;
        QByteArray region = built->tableRegion;
        c.damage(block, region);
        ProjectFolder files;
        // inspect takes the block file first and the region file second. The names themselves
        // carry nothing.
        files.write("a.bin", block);
        files.write("b.bin", region);
        const auto outcome =
            runCli({"inspect", files.filePath("a.bin"), files.filePath("b.bin"), "--json"});
        EXPECT_EQ(outcome.status, c.problem ? kFailure : kSuccess) << c.name;
        // Output that is not a JSON object parses to an empty object, and every expected value
        // then fails to match.
        const QJsonObject json = QJsonDocument::fromJson(outcome.out.toUtf8()).object();
        const QJsonArray problems = json.value("problems").toArray();
        if (c.problem) {
            EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                    [&](const QJsonValue& p) {
                                        return p.toString().startsWith(
                                            QString::fromUtf8(c.problem));
                                    }))
                << c.name << ": " << outcome.out.toStdString();
        } else {
            EXPECT_TRUE(problems.isEmpty()) << c.name << ": " << outcome.out.toStdString();
        }
        // Only the listed paths are compared. Everything else in the report is left free.
        for (const auto& [path, expected] : c.values)
            EXPECT_EQ(at(json, QString::fromLatin1(path)), expected) << c.name << ": " << path;
    }
}

// Text for people by default, from the project's own bin folder.
TEST(InspectCommand, TextFromTheProjectFolder) {
    ProjectFolder project;
    writeProject(project);
    // Building through the CLI writes the image into the project's bin folder, which inspect then
    // finds when given only the folder.
    ASSERT_EQ(runCli({"build-image", project.path()}).status, kSuccess);
    const auto outcome = runCli({"inspect", project.path()});
    EXPECT_EQ(outcome.status, kSuccess) << outcome.err.toStdString();
    // Text output indents each field with two spaces and joins a variable's fields as name=value.
    EXPECT_TRUE(outcome.out.contains("  ipAddress: 10.1.2.3\n")) << outcome.out.toStdString();
    EXPECT_TRUE(outcome.out.contains("name=Speed")) << outcome.out.toStdString();

    // A path to nothing must fail with the read error, not with a usage error.
    const auto missing = runCli({"inspect", project.filePath("none")});
    EXPECT_EQ(missing.status, kFailure);
    EXPECT_TRUE(missing.err.startsWith("Error! Cannot read the file "))
        << missing.err.toStdString();
    // Zero or three arguments are usage errors. One folder or two files are the accepted forms.
    EXPECT_EQ(runCli({"inspect"}).status, kUsage);
    EXPECT_EQ(runCli({"inspect", "a", "b", "c"}).status, kUsage);
}

// Names held by an image reach the terminal with their control characters escaped.
TEST(InspectCommand, TextShowsControlCharactersEscaped) {
    ProjectFolder project;
    writeProject(project);
    ASSERT_EQ(runCli({"build-image", project.path()}).status, kSuccess);
    // The variable names live in bank2.bin, so the name is edited there.
    QByteArray region = project.read("bin/bank2.bin");
    ASSERT_TRUE(region.contains("Speed"));
    // The replacement is five bytes, the same as "Speed": ESC, ']', '0' and a two-byte UTF-8
    // sequence. Every offset in the region therefore stays valid.
    project.write("bin/bank2.bin", region.replace("Speed", "\x1b]0\xc2\x9b"));
    const auto outcome = runCli({"inspect", project.path()});
    // ESC is shown as \x1b and the two-byte character as \x9b, while the printable ']' and '0'
    // stay as they are.
    EXPECT_TRUE(outcome.out.contains(u"name=\\x1b]0\\x9b"_s)) << outcome.out.toStdString();
    // No raw ESC may reach the terminal anywhere in the output.
    EXPECT_FALSE(outcome.out.contains(u'\x1b'));
}

}  // namespace
}  // namespace tessellor::cli

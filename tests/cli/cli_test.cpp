/*
 * Runs the command-line program through runCli and checks its exit status and its standard output
 * and error text for the version and help options and for usage mistakes. Usage errors must exit
 * with 2, print nothing on standard output, and start standard error with a one-line reason
 * followed by the usage text. Each option set is also run with its options placed after and then
 * before the operands, and both runs must give the same status and output.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include "base/identity.h"
#include "support/project_folder.h"
#include "support/run_cli.h"

namespace tessellor {
namespace {

using testing::CliResult;
using testing::runCli;

TEST(Cli, VersionAndHelp) {
    const CliResult version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // The whole output is compared: a fixed first word, a space, identity::kSoftwareVersion and
    // one newline, so any extra text fails.
    EXPECT_EQ(version.out, QStringLiteral("CF52C41 %1\n").arg(identity::kSoftwareVersion));
    const CliResult help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    // Help is checked only for the build-image synopsis, not for its whole text.
    EXPECT_TRUE(help.out.contains("build-image PROJECT_DIR"));
}

// A usage error says in one line which argument is wrong, then shows the usage.
TEST(Cli, UsageErrorsExitWithTwoAndNameTheArgument) {
    testing::ProjectFolder project;
    // Empty Receive_PDO and Transmit_PDO make the folder an existing project, so the folder
    // operand itself is valid in the cases that name it.
    project.write("PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO/><Transmit_PDO/></PDO_CANopen>");
    const QString folder = project.path();
    const struct {
        QStringList arguments;
        const char* reason;
    } cases[] = {
        {{}, "no command given"},
        {{"frobnicate"}, "unknown command: frobnicate"},
        {{"--version", "x"}, "unexpected argument: x"},
        {{"check", "--frob", folder}, "unknown option: --frob"},
        {{"check", folder, "--json", "--json"}, "option given twice: --json"},
        {{"map", folder, "--html"}, "the option --html needs a value"},
        {{"map", "--json", folder, "--html", "-"}, "--json and --html cannot be given together"},
        {{"build-image"}, "missing argument: PROJECT_DIR"},
        {{"esi", folder}, "missing argument: OUTPUT.xml"},
        {{"eds", folder, "a.eds", "b.eds"}, "unexpected argument: b.eds"},
        {{"eds-objects", "--node", "128", "drive.eds"},
         "the node ID of --node is not 1 to 127: 128"},
    };
    // Each case must exit 2, give its reason right after "Usage error: ", follow it at once with
    // "Usage:", and leave standard output empty; the joined arguments label any failing
    // expectation.
    for (const auto& c : cases) {
        const CliResult run = runCli(c.arguments);
        const QString shown = c.arguments.join(' ');
        EXPECT_EQ(run.status, 2) << shown.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("Usage error: %1\nUsage:\n").arg(c.reason)))
            << shown.toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << shown.toStdString();
    }
}

// Options stand before or after the operands alike.
TEST(Cli, OptionsMayStandBeforeTheOperands) {
    testing::ProjectFolder project;
    // One receive row with COB-ID 0x181 gives map and check something to print, which the check
    // that the output is not empty needs.
    project.write("PDO_CANopen.xml",
                  R"(<PDO_CANopen><Receive_PDO><row COB-ID="0x181" Dimension="1" )"
                  R"(Address_B1="0" TimeOut="0"/></Receive_PDO><Transmit_PDO/></PDO_CANopen>)");
    const QString folder = project.path();
    const QStringList pairs[][2] = {
        {{"map", folder, "--json"}, {"map", "--json", folder}},
        {{"check", folder, "--json", "--strict"}, {"check", "--strict", "--json", folder}},
        {{"eds-objects", TESSELLOR_FIXTURES "/eds_drive_d12.eds", "--node", "5", "--json"},
         {"eds-objects", "--json", "--node", "5", TESSELLOR_FIXTURES "/eds_drive_d12.eds"}},
    };
    // pair[0] puts the options after the operands and pair[1] before them; the first must not be a
    // usage error, and both must agree in status and output byte for byte.
    for (const auto& pair : pairs) {
        const CliResult after = runCli(pair[0]);
        const CliResult before = runCli(pair[1]);
        EXPECT_NE(after.status, 2) << after.err.toStdString();
        EXPECT_EQ(before.status, after.status) << before.err.toStdString();
        EXPECT_EQ(before.out, after.out);
        EXPECT_FALSE(after.out.isEmpty());
    }
}

}  // namespace
}  // namespace tessellor

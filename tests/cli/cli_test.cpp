#include "cli/cli.h"

#include <gtest/gtest.h>

#include "base/identity.h"
#include "support/run_cli.h"

namespace tessellor {
namespace {

using testing::CliResult;
using testing::runCli;

TEST(Cli, VersionAndHelp) {
    const CliResult version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("CF52C41 %1\n").arg(identity::kSoftwareVersion));
    const CliResult help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("build-image PROJECT_DIR"));
}

TEST(Cli, UsageErrorsExitWithTwo) {
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"frobnicate"}, QStringList{"--version", "x"}}) {
        const CliResult run = runCli(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("Usage:"));
        EXPECT_TRUE(run.out.isEmpty());
    }
}

}  // namespace
}  // namespace tessellor

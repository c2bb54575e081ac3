/*
 * Verifies that a project whose XML files each carry a declaration and a comment before the root,
 * as writtenByAScript produces, yields the same bytes as the same project written plainly. Both
 * projects are run through check, build-image, eds and esi, and the four results are compared one
 * to one.
 */
#include <gtest/gtest.h>

#include "cli/cli.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/run_cli.h"
#include "support/scoped_state.h"
#include "support/script_written_project.h"

namespace tessellor::cli {
namespace {

using tessellor::testing::ProjectFolder;
using tessellor::testing::runCli;

// Raw bytes of the two image banks and of the two written description files.
struct Outputs {
    QByteArray bank1, bank2, eds, esi;
};

// Runs the four commands in order, and each must succeed without printing anything. build-image
// leaves the banks under bin, and the last two write their files into the project folder.
Outputs outputsOf(const ProjectFolder& project) {
    const QString folder = project.path();
    for (const QStringList& command :
         {QStringList{"check", folder}, QStringList{"build-image", folder},
          QStringList{"eds", folder, project.filePath("out.eds")},
          QStringList{"esi", folder, project.filePath("out.xml")}}) {
        const auto outcome = runCli(command);
        EXPECT_EQ(outcome.status, kSuccess) << command[0].toStdString();
        EXPECT_EQ(outcome.out + outcome.err, "") << command[0].toStdString();
    }
    return {project.read("bin/bank1.bin"), project.read("bin/bank2.bin"), project.read("out.eds"),
            project.read("out.xml")};
}

// A declaration and a comment before each root change nothing that is made from the project.
TEST(ScriptWrittenProject, GivesTheSameImageAndDescriptions) {
    // A fixed SOURCE_DATE_EPOCH keeps any time written into the outputs equal between the two
    // runs, so byte comparison is meaningful.
    const testing::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1709821800");
    ProjectFolder plain;
    ProjectFolder scripted;
    for (const auto& [name, content] : testing::kSmallProject) {
        plain.write(name, content);
        scripted.write(name, testing::writtenByAScript(content));
    }
    const Outputs expected = outputsOf(plain);
    const Outputs outputs = outputsOf(scripted);

    EXPECT_EQ(outputs.bank1, expected.bank1);
    EXPECT_EQ(outputs.bank2, expected.bank2);
    EXPECT_EQ(outputs.eds, expected.eds);
    EXPECT_EQ(outputs.esi, expected.esi);
    // The values were read, not taken from the defaults.
    EXPECT_TRUE(expected.bank1.contains("scripted"));
    EXPECT_TRUE(expected.bank2.contains("speed"));
    EXPECT_TRUE(expected.esi.contains("<Name>speed</Name>"));
    EXPECT_TRUE(expected.eds.contains("[2100sub2]"));
}

}  // namespace
}  // namespace tessellor::cli

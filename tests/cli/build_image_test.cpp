/*
 * Checks the build-image command run through runCli on a temporary ProjectFolder: the exit status,
 * the text on standard error, and the files under bin. The success case compares the written banks
 * with image::Build_Image run in-process on the same project files, so the command must write
 * exactly what the builder returns. The refusal cases check that a failing build leaves existing
 * image files as they were, and that a missing folder or wrong operands give a failure or a usage
 * status.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "cli/cli.h"
#include "image/image_builder.h"
#include "support/project_folder.h"
#include "support/run_cli.h"

namespace tessellor::cli {
namespace {

using tessellor::testing::ProjectFolder;
using tessellor::testing::runCli;

TEST(BuildImageCommand, WritesTheImageOfTheProject) {
    ProjectFolder project;
    project.write("PDO_CANopen.xml",
                  R"(<PDO_CANopen><Receive_PDO><row COB-ID="0x181" Dimension="1" Address_B1="3"
                     TimeOut="0"/></Receive_PDO><Transmit_PDO/></PDO_CANopen>)");
    const auto outcome = runCli({"build-image", project.path()});
    EXPECT_EQ(outcome.status, kSuccess);
    EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();

    // The expected bytes come from the builder itself and are not fixed in the test.
    const Result<image::DeviceImage> expected = image::Build_Image(project.files());
    ASSERT_TRUE(expected);
    // parameterBlock is written to bank1.bin and tableRegion to bank2.bin.
    EXPECT_EQ(project.read("bin/bank1.bin"), expected->parameterBlock);
    EXPECT_EQ(project.read("bin/bank2.bin"), expected->tableRegion);
}

// A refused build reports on standard error, exits 1 and leaves the old image files alone.
TEST(BuildImageCommand, RefusalTouchesNoFile) {
    ProjectFolder project;
    project.write("bin/bank1.bin", "old 1");
    project.write("bin/bank2.bin", "old 2");
    // The SDO_Read row has an Index but no SubIndex, which makes the build fail.
    project.write("SDO_Server_CANopen.xml",
                  "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\"/></SDO_Read><SDO_Write/>"
                  "</SDO_Server_CANopen>");
    const auto outcome = runCli({"build-image", project.path()});
    EXPECT_EQ(outcome.status, kFailure);
    // The message names the file path, the section, the row counted from 1 and the column at
    // fault.
    EXPECT_EQ(outcome.err, "Error! The device image was not built. File " +
                               project.filePath("SDO_Server_CANopen.xml") +
                               ", section SDO_Read, row 1: the value of SubIndex is missing or "
                               "not a number\n");
    EXPECT_EQ(project.read("bin/bank1.bin"), "old 1");
    EXPECT_EQ(project.read("bin/bank2.bin"), "old 2");
}

TEST(BuildImageCommand, MissingFolderAndUsageErrors) {
    ProjectFolder project;
    const QString missing = project.filePath("none");
    const auto outcome = runCli({"build-image", missing});
    EXPECT_EQ(outcome.status, kFailure);
    EXPECT_EQ(outcome.err, "Error! The project folder does not exist: " + missing + "\n");
    // The command does not create the folder it was given.
    EXPECT_FALSE(QDir(missing).exists());

    // A missing operand or an extra one gives kUsage, not kFailure.
    EXPECT_EQ(runCli({"build-image"}).status, kUsage);
    EXPECT_EQ(runCli({"build-image", project.path(), "extra"}).status, kUsage);
}

}  // namespace
}  // namespace tessellor::cli

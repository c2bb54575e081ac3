#include <QDir>
#include <QFile>

#include "image/image_test_support.h"

namespace tessellor::image::testing {
namespace {

const DeviceImage kImage{QByteArray(2048, '\x01'), QByteArray(73901, '\x02')};

TEST(ImageFiles, WritesBothFilesCreatingTheBinFolder) {
    ProjectFolder project;
    EXPECT_TRUE(Write_Image_Files(project.files(), kImage).isEmpty());
    EXPECT_EQ(project.read("bin/bank1.bin"), kImage.parameterBlock);
    EXPECT_EQ(project.read("bin/bank2.bin"), kImage.tableRegion);

    const DeviceImage shorter{QByteArray(2048, '\x03'), QByteArray(16, '\x04')};
    EXPECT_TRUE(Write_Image_Files(project.files(), shorter).isEmpty());
    EXPECT_EQ(project.read("bin/bank2.bin"), shorter.tableRegion);  // replaced whole
}

// A file that cannot be written is reported by name, and the old pair stays as it was.
TEST(ImageFiles, FailureNamesTheFileAndKeepsTheOldPair) {
    ProjectFolder project;
    project.write("bin/bank1.bin", "old");
    ASSERT_TRUE(QDir(project.path()).mkpath("bin/bank2.bin"));  // a folder in the file's place
    const QString message = Write_Image_Files(project.files(), kImage).render();
    EXPECT_TRUE(message.startsWith("Error! Cannot write the file " +
                                   project.filePath("bin/bank2.bin") + " : "))
        << message.toStdString();
    EXPECT_EQ(project.read("bin/bank1.bin"), "old");

    ProjectFolder noFolder;
    noFolder.write("bin", "a file where the folder belongs");
    EXPECT_EQ(Write_Image_Files(noFolder.files(), kImage).render(),
              "Error! Cannot write the file " + noFolder.filePath("bin/bank1.bin") +
                  " : the folder cannot be created");
}

}  // namespace
}  // namespace tessellor::image::testing

#include <QFile>

#include "main_window_fixture.h"
#include "support/qt_printers.h"

namespace tessellor::testing {
namespace {

class UpdateDeviceTest : public MainWindowTest {
  protected:
    void openProject() {
        makeFolder(QStringLiteral("PROJECTS/Line 7"));
        writeSettings("<lastproj><projectname>Line 7</projectname></lastproj>");
        start();
    }
    QString project(const char* name) const {
        return path(QStringLiteral("PROJECTS/Line 7/") + QString::fromLatin1(name));
    }
    QByteArray read(const char* name) const {
        QFile file(project(name));
        // A missing or unreadable file reads as an empty array, so the size checks fail without
        // the helper failing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString shownError() const {
        // Expects exactly one message. With none it returns an empty string, so the caller's
        // startsWith check fails.
        EXPECT_EQ(messenger.shown.size(), 1u);
        if (messenger.shown.empty())
            return {};
        EXPECT_EQ(messenger.shown[0].kind, ScriptedMessenger::Kind::Error);
        return messenger.shown[0].message.render();
    }
};

TEST_F(UpdateDeviceTest, WritesTheImageOfTheOpenConfiguration) {
    openProject();
    click("Btn_CreateBin");
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(shownDialogs, QStringList{"TFBoot"}) << "the update dialog opens after the image";
    EXPECT_EQ(read("bin/bank1.bin").size(), 2048);
    EXPECT_EQ(read("bin/bank2.bin").size(), 73901);
    EXPECT_EQ(find<QLabel>(window.get(), "L_Status")->text(),
              "Device image (bank1.bin and bank2.bin) written into the folder: " +
                  QDir::toNativeSeparators(project("bin")));
}

TEST_F(UpdateDeviceTest, StoppedBuildShowsItsMessageAndWritesNothing) {
    openProject();
    // Replacing the project's PDO file with a bare root element makes the build stop when it reads
    // that file.
    writeFile(QStringLiteral("PROJECTS/Line 7/PDO_CANopen.xml"), "<PDO_CANopen/>");
    click("Btn_CreateBin");
    EXPECT_TRUE(
        shownError().startsWith("Error! Cannot read the file " + project("PDO_CANopen.xml")));
    EXPECT_FALSE(QFile::exists(project("bin/bank1.bin")));
    EXPECT_TRUE(shownDialogs.isEmpty());
}

TEST_F(UpdateDeviceTest, FailedWriteIsShownNamingTheFile) {
    openProject();
    // A folder at bank1.bin's path makes writing that file fail, and bank2.bin is then never
    // written.
    makeFolder(QStringLiteral("PROJECTS/Line 7/bin/bank1.bin"));
    click("Btn_CreateBin");
    EXPECT_TRUE(
        shownError().startsWith("Error! Cannot write the file " + project("bin/bank1.bin")));
    EXPECT_FALSE(QFile::exists(project("bin/bank2.bin")));
    EXPECT_EQ(shownDialogs, QStringList{"TFBoot"}) << "the firmware alone can still be updated";
    EXPECT_EQ(find<QLabel>(window.get(), "L_Status")->text(), "");
}

}  // namespace
}  // namespace tessellor::testing

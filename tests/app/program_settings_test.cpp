#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/program_settings.h"

namespace tessellor {
namespace {

class SettingsFile : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path = dir.filePath("Tessellor.xml");

    ProgramSettings read(const QByteArray& content) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        return readSettingsFile(path);
    }
};

TEST_F(SettingsFile, MissingFileGivesDefaults) {
    const ProgramSettings settings = readSettingsFile(path);
    EXPECT_EQ(settings.projectName, "");
    EXPECT_EQ(settings.deviceAddress, "192.168.2.205");
    EXPECT_EQ(settings.language, "English");
    EXPECT_FALSE(settings.enableInternet || settings.enableUpdate ||
                 settings.enableJumpFieldTables || settings.doubleClickAutoSize);
    EXPECT_TRUE(settings.readBack);
    EXPECT_EQ(settings.updateOption, 0);
}

TEST_F(SettingsFile, EachValueFallsBackAlone) {
    const ProgramSettings settings = read(
        "<Conf_Settings><lastlang><language>Italiano</language></lastlang>"
        "<lastinternet><Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet>"
        "</Conf_Settings>");
    EXPECT_EQ(settings.projectName, "");
    EXPECT_EQ(settings.deviceAddress, "192.168.2.205");
    EXPECT_EQ(settings.language, "Italiano");
    EXPECT_TRUE(settings.doubleClickAutoSize);
    EXPECT_FALSE(settings.enableInternet || settings.enableUpdate ||
                 settings.enableJumpFieldTables);
    EXPECT_FALSE(settings.versionCheckEnabled());
}

TEST_F(SettingsFile, ValuesAreTakenAsStored) {
    const ProgramSettings settings = read(
        "<AnyRoot><lastproj><projectname> Plant 7 </projectname></lastproj>"
        "<lastipadd><ipaddress></ipaddress></lastipadd>"
        "<lastlang><language><b>x</b></language></lastlang>"
        "<lastinternet><enable_internet>1</enable_internet><enable_update>true</enable_update>"
        "<enable_jump_field_tables>01</enable_jump_field_tables></lastinternet></AnyRoot>");
    EXPECT_EQ(settings.projectName, " Plant 7 ");  // blanks kept
    EXPECT_EQ(settings.deviceAddress, "");         // present but empty is not the default
    EXPECT_EQ(settings.language, "English");       // child elements instead of text
    EXPECT_TRUE(settings.enableInternet);
    EXPECT_FALSE(settings.enableUpdate);  // only "1" sets a flag
    EXPECT_FALSE(settings.enableJumpFieldTables);
}

TEST_F(SettingsFile, BothInternetFlagsEnableTheVersionCheck) {
    EXPECT_TRUE(read("<r><lastinternet><enable_internet>1</enable_internet>"
                     "<enable_update>1</enable_update></lastinternet></r>")
                    .versionCheckEnabled());
}

TEST_F(SettingsFile, BrokenOrForeignFilesGiveDefaults) {
    const QByteArray cases[] = {
        "<?xml version=\"1.0\"?><Conf_Settings><lastlang><language>Deutsch</language>"
        "</lastlang></Conf_Settings>",
        "<!-- saved --><Conf_Settings><lastlang><language>Deutsch</language></lastlang>"
        "</Conf_Settings>",
        "<!DOCTYPE Conf_Settings><Conf_Settings><lastlang><language>Deutsch</language>"
        "</lastlang></Conf_Settings>",
        "<Conf_Settings><lastlang><language>Deutsch</language>",
        "",
        QByteArray("\x00\x01\xFF\xFE binary", 12),
    };
    for (const QByteArray& content : cases) {
        const ProgramSettings settings = read(content);
        EXPECT_EQ(settings.language, "English") << content.constData();
        EXPECT_EQ(settings.deviceAddress, "192.168.2.205");
    }
}

TEST_F(SettingsFile, WritesTheWholeTreeInOrder) {
    ProgramSettings settings;
    settings.projectName = "Line A";
    settings.projectPath = "/somewhere/PROJECTS/Line A";
    settings.deviceAddress = "10.0.0.7";
    settings.enableUpdate = true;
    settings.doubleClickAutoSize = true;
    settings.updateOption = 3;
    ASSERT_EQ(Save_Setting(settings, path), "");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              "<Conf_Settings><lastproj><projectname>Line A</projectname></lastproj>"
              "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd>"
              "<lastlang><language>English</language></lastlang>"
              "<lastinternet><enable_internet>0</enable_internet><enable_update>1</enable_update>"
              "<enable_jump_field_tables>0</enable_jump_field_tables>"
              "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet>"
              "</Conf_Settings>");

    const ProgramSettings back = readSettingsFile(path);
    EXPECT_EQ(back.projectName, settings.projectName);
    EXPECT_EQ(back.deviceAddress, settings.deviceAddress);
    EXPECT_TRUE(back.enableUpdate && back.doubleClickAutoSize);
    EXPECT_EQ(back.projectPath, "");  // derived, never stored
}

TEST_F(SettingsFile, EmptyNameAndUnicodeSurviveARoundTrip) {
    ProgramSettings settings;
    settings.language = QString::fromUtf8("Français & <Co>");
    ASSERT_EQ(Save_Setting(settings, path), "");
    const ProgramSettings back = readSettingsFile(path);
    EXPECT_EQ(back.projectName, "");
    EXPECT_EQ(back.language, settings.language);
}

TEST_F(SettingsFile, FailedWriteIsReportedAndKeepsTheOldFile) {
    read("<Conf_Settings/>");
    const QString blocked = dir.filePath("no-such-folder/Tessellor.xml");
    EXPECT_NE(Save_Setting(ProgramSettings{}, blocked), "");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "<Conf_Settings/>");
}

}  // namespace
}  // namespace tessellor

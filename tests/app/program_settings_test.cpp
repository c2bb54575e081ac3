/*
 * Tests how program settings are read from and written to their XML file. readSettingsFile fills a
 * ProgramSettings from the file and falls back to a default for each absent value. It gives all
 * defaults when the file is missing, broken or not a regular file. Save_Setting writes the whole
 * tree in a fixed order. A read that finds an unusable file sets keepUnreadableFile, and the next
 * Save_Setting keeps that file as the path plus .bak before writing. The SettingsFile fixture
 * gives each test a fresh temporary folder and a helper that writes bytes, then reads them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "app/program_settings.h"
#include "support/qt_printers.h"

namespace tessellor {
namespace {

// Each test gets its own temporary folder, so path never holds a file left by another test.
class SettingsFile : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // path is declared after dir, and members initialise in declaration order, so filePath runs on
    // a folder that already exists; swapping the two would break that.
    QString path = dir.filePath("Tessellor.xml");

    // Overwrites the settings file with content exactly as given, then parses it; no declaration
    // or root is added, so a test controls every byte.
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

// Only language and the double-click flag are present. Each missing element keeps its own default
// instead of the whole file being refused, and with internet and update both off the version check
// stays off.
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

// The root element's name is not checked, and text is neither trimmed nor parsed as a boolean, so
// true and 01 both leave their flags false.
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

// versionCheckEnabled holds when both flags are 1; the test above shows it off when both are
// absent.
TEST_F(SettingsFile, BothInternetFlagsEnableTheVersionCheck) {
    EXPECT_TRUE(read("<r><lastinternet><enable_internet>1</enable_internet>"
                     "<enable_update>1</enable_update></lastinternet></r>")
                    .versionCheckEnabled());
}

// The first case holds a complete language element, yet English comes back, so nothing is taken
// from a document that fails to parse.
TEST_F(SettingsFile, BrokenFilesGiveDefaults) {
    const QByteArray cases[] = {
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

// What scripts write before the root is passed over.
TEST_F(SettingsFile, DeclarationsAndCommentsBeforeTheRootArePassedOver) {
    const QByteArray body =
        "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>";
    // Each head goes before the same body; Deutsch coming back shows the reader got past it to the
    // root.
    for (const QByteArray& head :
         {QByteArray("<?xml version='1.0' encoding='utf-8'?>\n"), QByteArray("<!-- saved -->"),
          QByteArray("<!DOCTYPE Conf_Settings>")}) {
        EXPECT_EQ(read(head + body).language, "Deutsch") << head.constData();
    }
}

// The written bytes are compared whole: no declaration, no indentation, the four groups in a fixed
// order and flags as 0 or 1. projectPath and updateOption are set here but appear nowhere in the
// output.
TEST_F(SettingsFile, WritesTheWholeTreeInOrder) {
    ProgramSettings settings;
    settings.projectName = "Line A";
    settings.projectPath = "/somewhere/PROJECTS/Line A";
    settings.deviceAddress = "10.0.0.7";
    settings.enableUpdate = true;
    settings.doubleClickAutoSize = true;
    settings.updateOption = 3;
    ASSERT_TRUE(Save_Setting(settings, path).ok());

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

// The language holds non-ASCII letters, an ampersand and angle brackets, which the written XML has
// to carry without breaking the document.
TEST_F(SettingsFile, EmptyNameAndUnicodeSurviveARoundTrip) {
    ProgramSettings settings;
    settings.language = QString::fromUtf8("Français & <Co>");
    ASSERT_TRUE(Save_Setting(settings, path).ok());
    const ProgramSettings back = readSettingsFile(path);
    EXPECT_EQ(back.projectName, "");
    EXPECT_EQ(back.language, settings.language);
}

// The write aims at a path in a missing folder and must report failure; the earlier file at path,
// written through read, must keep its bytes.
TEST_F(SettingsFile, FailedWriteIsReportedAndKeepsTheOldFile) {
    read("<Conf_Settings/>");
    const QString blocked = dir.filePath("no-such-folder/Tessellor.xml");
    ProgramSettings settings;
    EXPECT_FALSE(Save_Setting(settings, blocked).ok());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "<Conf_Settings/>");
}

// A settings file that is there but cannot be read gives the defaults without waiting on it,
// says so once, and is kept under another name before the first write replaces it.
TEST_F(SettingsFile, UnreadableFileIsKeptBeforeTheFirstWrite) {
    // make puts one kind of unusable file at path; reason is the text the notice is expected to
    // give for it.
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"broken XML", [&] { read("<Conf_Settings><lastlang>"); },
         "line 1, column 26 : the document ends too early: its root element is missing or not "
         "closed"},
        {"named pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         "not a regular file"},
        {"linked device", [&] { ASSERT_TRUE(QFile::link("/dev/zero", path)); },
         "not a regular file"},
    };
    // The kept file's name is the settings path with .bak added, as the expected notice states.
    const QString backup = path + ".bak";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both names are cleared first, so a case's backup cannot be left over from the case
        // before.
        QFile::remove(path);
        QFile::remove(backup);
        c.make();
        // Link state and size are taken before the read, so .bak can be compared with them after
        // the first write.
        const bool wasLink = QFileInfo(path).isSymLink();
        const qint64 oldSize = QFileInfo(path).size();
        Message notice;
        ProgramSettings settings = readSettingsFile(path, &notice);
        EXPECT_EQ(settings.language, "English");
        EXPECT_TRUE(settings.keepUnreadableFile);
        EXPECT_EQ(notice.render().toStdString(),
                  ("Error! Cannot read the file " + path + " : " + c.reason +
                   "; the default settings are used and the file is kept as " + backup)
                      .toStdString());

        // The first write after an unreadable read keeps the old file as .bak, then writes the
        // defaults at path.
        ASSERT_TRUE(Save_Setting(settings, path).ok());
        const QFileInfo kept(backup);
        EXPECT_EQ(kept.isSymLink(), wasLink);
        EXPECT_EQ(kept.size(), oldSize);
        EXPECT_EQ(readSettingsFile(path).language, "English");
        // A fresh read of the newly written file no longer sets keepUnreadableFile, so later
        // writes take no backup.
        EXPECT_FALSE(readSettingsFile(path).keepUnreadableFile);
        settings.language = "Deutsch";  // a later write leaves the kept file alone
        ASSERT_TRUE(Save_Setting(settings, path).ok());
        EXPECT_EQ(QFileInfo(backup).size(), oldSize);
    }
}

// A folder at path gives no notice and is not marked for keeping. Writing then fails, and the
// folder stays in place with no .bak beside it.
TEST_F(SettingsFile, FolderInThePlaceOfTheFileGivesDefaultsAndStays) {
    ASSERT_TRUE(QDir().mkdir(path));
    Message notice;
    ProgramSettings settings = readSettingsFile(path, &notice);
    EXPECT_TRUE(notice.isEmpty());
    EXPECT_FALSE(settings.keepUnreadableFile);
    EXPECT_FALSE(Save_Setting(settings, path).ok());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
}

}  // namespace
}  // namespace tessellor

/*
 * Tests the software options model. Create_Lang_List collects the .lng files of the language
 * folders, and SoftwareOptions shows them on pages of slots with previous and next buttons.
 * flagPicture and languageOwnName find a language's flag and display name, Update_CheckBox decides
 * which update controls are enabled, and commit writes the dialog's choices into ProgramSettings.
 * Every test builds its files in a temporary folder.
 */
#include "program/software_options.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace tessellor {
namespace {

// A LANGUAGE folder holding the given files, each empty.
class LanguageFolder {
  public:
    // Each named file is created empty; a failed open is reported, and the remaining files are
    // still tried.
    explicit LanguageFolder(const QStringList& files) {
        for (const QString& name : files) {
            QFile file(dir_.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        }
    }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

  private:
    // QTemporaryDir removes the folder and its files when the fixture is destroyed, so each test
    // starts from an empty folder.
    QTemporaryDir dir_;
};

// The names are zero-padded to two digits, so their case-insensitive sort order matches their
// numbers. For example, Language07 sorts after Language06.
QStringList languageFiles(int count) {
    QStringList files;
    for (int n = 1; n <= count; ++n)
        files << QStringLiteral("Language%1.lng").arg(n, 2, 10, QChar(u'0'));
    return files;
}

TEST(LanguageList, KeepsLanguageFilesOnlySortedWithoutRegardToCase) {
    LanguageFolder folder(
        {"italian.lng", "English.lng", "German.lng", "notes.txt", "Old.LNG", ".Hidden.lng"});
    // A folder whose name ends in .lng must not be listed; only files are.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Folder.lng")));
    // The uppercase .LNG extension, the hidden file, notes.txt and the folder are all dropped.
    // italian sorts after German despite its lowercase first letter.
    EXPECT_EQ(Create_Lang_List({folder.path()}),
              QStringList({"English.lng", "German.lng", "italian.lng"}));
}

TEST(LanguagePages, SixToAPageWithPreviousAndNextAtTheEnds) {
    const struct {
        int languages;
        int pages;
        bool nextOnPage1;
        int slotsOnLastPage;
    } cases[] = {
        {0, 0, true, 0}, {1, 1, false, 1}, {6, 1, false, 6}, {7, 2, true, 1}, {13, 3, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languages);
        LanguageFolder folder(languageFiles(c.languages));
        SoftwareOptions options;
        options.load(ProgramSettings(), {folder.path()});
        EXPECT_EQ(options.pageCount(), c.pages);
        EXPECT_EQ(options.page(), 1);
        EXPECT_FALSE(options.previousVisible());
        EXPECT_EQ(options.nextVisible(), c.nextOnPage1);

        // Five Next calls go past the last page in every case, so this checks that paging stops
        // there.
        for (int step = 0; step < 5; ++step)
            options.Next();
        // max keeps the expected page at 1 for the empty list, where there is no page to move to.
        EXPECT_EQ(options.page(), std::max(c.pages, 1));
        EXPECT_FALSE(options.nextVisible() && c.pages > 0);
        int used = 0;
        for (int slot = 0; slot < SoftwareOptions::kSlotsPerPage; ++slot)
            used += options.slotLanguage(slot).isEmpty() ? 0 : 1;
        EXPECT_EQ(used, c.slotsOnLastPage);

        // Five Previous calls must likewise stop at page 1.
        for (int step = 0; step < 5; ++step)
            options.Previous();
        EXPECT_EQ(options.page(), 1);
    }
}

TEST(LanguagePages, SlotsNameTheLanguagesOfTheirPage) {
    LanguageFolder folder(languageFiles(7));
    SoftwareOptions options;
    options.load(ProgramSettings(), {folder.path()});
    EXPECT_EQ(options.slotLanguage(0), "Language01");
    EXPECT_EQ(options.slotLanguage(5), "Language06");
    options.Next();
    EXPECT_EQ(options.slotLanguage(0), "Language07");
    // An unused slot on the last page gives an empty name, which the slot count in the paging test
    // relies on.
    EXPECT_EQ(options.slotLanguage(1), "");
}

TEST(FlagPicture, FallsBackToTheDefaultFlagThenToNone) {
    LanguageFolder folder({"German.lng", "German.bmp", "Italian.lng"});
    // A flag is a .bmp file named after the language, and its full path is returned.
    EXPECT_EQ(flagPicture({folder.path()}, "German"), folder.filePath("German.bmp"));
    EXPECT_EQ(flagPicture({folder.path()}, "Italian"), "");
    // Once DefaultFlag.bmp exists, it is used for any language that has no flag of its own.
    QFile(folder.filePath("DefaultFlag.bmp")).open(QIODevice::WriteOnly);
    EXPECT_EQ(flagPicture({folder.path()}, "Italian"), folder.filePath("DefaultFlag.bmp"));
}

// A language is shown by the name its file's title line gives it, else by its file's name.
TEST(LanguageOwnName, IsTheTitleOfItsFile) {
    LanguageFolder folder({"English.lng"});
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // A UTF-8 file with a byte order mark and CRLF line ends. The text of its title line after the
    // prefix is the expected own name.
    write("Greek.lng",
          "\xEF\xBB\xBFTessellor - \xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE"
          "\xB9\xCE\xBA\xCE\xAC\r\n\r\nSTR0 = x\r\n");
    // A file with no title line, one with an empty title and one whose title holds an escape
    // sequence all fall back to the file name, as does a language with no file at all.
    write("Plain.lng", "STR0 = Begin\n");
    write("Blank.lng", "Tessellor - \nSTR0 = x\n");
    write("Escape.lng", "Tessellor - \x1b[2J\nSTR0 = x\n");
    const QStringList folders{folder.path()};
    EXPECT_EQ(languageOwnName(folders, "Greek"), QStringLiteral("\u0395\u03BB\u03BB\u03B7\u03BD"
                                                                "\u03B9\u03BA\u03AC"));
    for (const char* name : {"English", "Plain", "Blank", "Escape", "Missing"})
        EXPECT_EQ(languageOwnName(folders, name), QString::fromLatin1(name));
}

TEST(OptionEnabling, UpdateBoxNeedsTheInternetAndTheButtonNeedsBoth) {
    const struct {
        bool internet, update, updateBox, checkButton;
    } cases[] = {{false, false, false, false},
                 {false, true, false, false},
                 {true, false, true, false},
                 {true, true, true, true}};
    for (const auto& c : cases) {
        // The update box follows the internet option alone; the check button is enabled only when
        // both options are set.
        const OptionEnabling enabling = Update_CheckBox({c.internet, c.update, false, false});
        EXPECT_EQ(enabling.updateBox, c.updateBox) << c.internet << c.update;
        EXPECT_EQ(enabling.checkButton, c.checkButton) << c.internet << c.update;
    }
}

TEST(SoftwareOptionsCommit, ADisabledButTickedUpdateBoxStillSetsTheFlag) {
    SoftwareOptions options;
    ProgramSettings settings;
    options.load(settings, {});
    options.setLanguageInUse("German");
    // The assertions below read the four boxes in this order: internet, update, jump-field tables
    // and double-click auto size.
    options.checks = {false, true, true, false};
    // The update flag is stored even though internet is off, which disables that box in the
    // dialog.
    options.commit(settings);
    EXPECT_EQ(settings.language, "German");
    EXPECT_FALSE(settings.enableInternet);
    EXPECT_TRUE(settings.enableUpdate);
    EXPECT_TRUE(settings.enableJumpFieldTables);
    EXPECT_FALSE(settings.doubleClickAutoSize);
}

}  // namespace
}  // namespace tessellor

/*
 * Checks how TextTable reads language text: overlay applies single "STRn = text" lines over the
 * built-in English texts, decodeLanguageFile and splitLines turn raw file bytes into lines, and
 * rebuild picks one language file from an ordered list of folders. rebuild takes the language name
 * by reference and writes back the language it settled on, so each test checks both that name and
 * the resulting text. Every TextTable starts from the built-in English texts, and each Rebuild
 * test works in its own temporary folder, so tests share no state.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "text/text_table.h"

namespace tessellor {
namespace {

// The pilcrow marks the ends of a text whose blanks must survive: by the cases below, a text
// opening with it runs to the next pilcrow, and one found later in the text ends it.
const QString kPilcrow = QString(QChar(0x00B6));

// One language line, the index to read back after applying it, and the text that index must then
// hold.
struct OverlayCase {
    const char* name;
    QString line;
    int index;
    QString expected;  // the entry's text after the line
};

// GoogleTest calls this to print a parameter in failure output, so a case shows as its name
// instead of raw bytes.
void PrintTo(const OverlayCase& c, std::ostream* os) {
    *os << c.name;
}

class Overlay : public ::testing::TestWithParam<OverlayCase> {};

// Each case starts from a fresh built-in table and applies its one line, so a line that is refused
// leaves the English text at that index.
TEST_P(Overlay, AppliesOneLine) {
    TextTable table;
    table.overlay({GetParam().line});
    EXPECT_EQ(table.text(GetParam().index), GetParam().expected) << GetParam().name;
}

// Worked cases: "STR$12" reads 12 as hexadecimal, which is index 18; "STR12=" with no blank before
// the equals sign loses the last digit and sets index 1, while "STR1=" is left with no digits and
// is ignored; an index past 5399 or a negative one changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, Overlay,
    ::testing::Values(
        OverlayCase{"plain", "STR18 = Errore! Progetto non valido", 18,
                    "Errore! Progetto non valido"},
        OverlayCase{"blanks and tabs around", " \t STR18 \t=\t Fehler \t ", 18, "Fehler"},
        OverlayCase{"comment dropped", "STR18 = Fehler   /#/ translated by hand", 18, "Fehler"},
        OverlayCase{"only a comment", "STR18 = /#/ nothing", 18, "Error! Project not Valid"},
        OverlayCase{"empty text", "STR18 =   ", 18, "Error! Project not Valid"},
        OverlayCase{"last index", "STR5399 = end", 5399, "end"},
        OverlayCase{"beyond the table", "STR5400 = x", 5399, " "},
        OverlayCase{"negative", "STR-1 = x", 0, "Begin"},
        OverlayCase{"hexadecimal index", "STR$12 = hex", 18, "hex"},
        OverlayCase{"lower case str", "str18 = x", 18, "Error! Project not Valid"},
        OverlayCase{"no blank, two digits", "STR12= twelve", 1, "twelve"},
        OverlayCase{"no blank, one digit", "STR1= one", 1, "Step 1"},
        OverlayCase{"no equals", "STR18 Fehler", 18, "Error! Project not Valid"},
        OverlayCase{"pilcrows keep blanks", "STR306 = " + kPilcrow + " / " + kPilcrow, 306, " / "},
        OverlayCase{"one pilcrow empties", "STR306 = " + kPilcrow, 306, ""},
        OverlayCase{"two pilcrows empty", "STR306 = " + kPilcrow + kPilcrow, 306, ""},
        OverlayCase{"pilcrow in the middle", "STR18 = ab" + kPilcrow + "cd", 18, "ab"},
        OverlayCase{"pilcrow then comment", "STR18 = " + kPilcrow + " x " + kPilcrow + " /#/ c", 18,
                    " x "}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "no blank, two digits"
        // becomes "no_blank_two_digits".
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QChar(' '), QChar('_')).remove(QChar(','));
        return name.toStdString();
    });

TEST(OverlayOrder, LaterLineWins) {
    TextTable table;
    // Lines without the STR form, here a heading and an empty line, are skipped, and the second
    // STR18 replaces the first.
    table.overlay({"STR18 = first", "heading", "", "STR18 = second"});
    EXPECT_EQ(table.text(18), "second");
    // resetToEnglish drops every overlaid text, bringing back the built-in one.
    table.resetToEnglish();
    EXPECT_EQ(table.text(18), "Error! Project not Valid");
}

TEST(LanguageFileDecoding, ByteOrderMarksAndFallbacks) {
    // One text with all three line endings: CR LF, a lone CR and a lone LF.
    const QString text = QString::fromUtf8("STR18 = Größe\r\nSTR19 = b\rSTR20 = c\n");
    // A leading UTF-8 byte order mark is removed before decoding, so the result equals the text
    // exactly.
    EXPECT_EQ(decodeLanguageFile("\xEF\xBB\xBF" + text.toUtf8()), text);
    // UTF-16 copies are built by hand, each starting with its own byte order mark; one code unit
    // per QChar is enough because every character here fits in one.
    QByteArray le("\xFF\xFE");
    QByteArray be("\xFE\xFF");
    for (QChar c : text) {
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    EXPECT_EQ(decodeLanguageFile(le), text);
    EXPECT_EQ(decodeLanguageFile(be), text);
    // Without a mark, bytes that are valid UTF-8 are read as UTF-8.
    EXPECT_EQ(decodeLanguageFile(text.toUtf8()), text);
    // Not UTF-8: an 8-bit code page; 0x80 is the euro sign in Windows-1252.
    EXPECT_EQ(decodeLanguageFile("STR18 = Gr\xF6\xDF"
                                 "e \x80"),
              QString::fromUtf8("STR18 = Größe €"));
    // Each kind of line ending counts as one break, and the trailing LF leaves a final empty line.
    EXPECT_EQ(splitLines(text), (QStringList{"STR18 = Größe", "STR19 = b", "STR20 = c", ""}));
}

// Each test gets a fresh table and an empty temporary folder, which is deleted with the fixture.
class Rebuild : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    TextTable table;

    // An ASSERT failure inside this void helper only leaves the helper; the test itself carries
    // on.
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(Rebuild, UsesTheLanguageFileOverTheEnglishTexts) {
    write("Italiano.lng", "STR18 = Errore\n");
    QString language = "Italiano";
    // A leftover overlay that rebuild must discard before it applies the chosen file.
    table.overlay({"STR19 = left over"});
    table.rebuild({dir.path()}, language);
    // When the requested file exists, the name is left as it was.
    EXPECT_EQ(language, "Italiano");
    EXPECT_EQ(table.text(18), "Errore");
    EXPECT_NE(table.text(19), "left over");
}

// A missing language falls back to English.lng, and "English" is written back into the caller's
// name.
TEST_F(Rebuild, MissingLanguageFallsBackToEnglishFile) {
    write("English.lng", "STR18 = Project refused\n");
    QString language = "Klingon";
    table.rebuild({dir.path()}, language);
    EXPECT_EQ(language, "English");
    EXPECT_EQ(table.text(18), "Project refused");
}

// With no English.lng either, the name still becomes English and the built-in texts stay.
TEST_F(Rebuild, NoFilesKeepTheBuiltInTexts) {
    QString language = "Klingon";
    table.rebuild({dir.path()}, language);
    EXPECT_EQ(language, "English");
    EXPECT_EQ(table.text(18), "Error! Project not Valid");
}

// Folders are searched in the order given: the first one holding the file supplies every text, and
// a language found only in the second folder is still used.
TEST_F(Rebuild, TheFirstFolderHoldingTheFileWins) {
    QTemporaryDir shipped;
    const auto writeShipped = [&](const char* name, const QByteArray& bytes) {
        QFile file(QDir(shipped.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("Deutsch.lng", "STR18 = eigene\n");
    writeShipped("Deutsch.lng", "STR18 = mitgeliefert\n");
    writeShipped("Italiano.lng", "STR18 = Errore\n");
    // The same table is rebuilt for each language in turn, so the second rebuild must not keep the
    // first one's texts.
    for (const auto& [name, text] : {std::pair{"Deutsch", "eigene"}, {"Italiano", "Errore"}}) {
        QString language = QString::fromLatin1(name);
        table.rebuild({dir.path(), shipped.path()}, language);
        EXPECT_EQ(language, name);
        EXPECT_EQ(table.text(18), text) << name;
    }
}

// A file that exists but is refused keeps the requested name and leaves the built-in texts, unlike
// a missing file, which switches to English.
TEST_F(Rebuild, HostileFilesKeepTheBuiltInTexts) {
    // The oversized file opens with a valid line, so only its size can cause the refusal.
    QByteArray huge(TextTable::kMaxLanguageFileSize + 1, 'A');
    huge.prepend("STR18 = huge\n");
    write("Huge.lng", huge);
    QByteArray binary;
    // Fills 4096 bytes with scattered values, which make no readable language file.
    for (int i = 0; i < 4096; ++i)
        binary.append(char(i * 7919 % 256));
    write("Binary.lng", binary);
    for (const char* name : {"Huge", "Binary"}) {
        QString language = QString::fromLatin1(name);
        table.rebuild({dir.path()}, language);
        EXPECT_EQ(language, name);
        EXPECT_EQ(table.text(18), "Error! Project not Valid") << name;
    }
    // A folder ending in .lng is no file, so it counts as a missing language and the name becomes
    // English.
    QDir(dir.path()).mkdir("Folder.lng");  // a folder is no language file
    QString language = "Folder";
    table.rebuild({dir.path()}, language);
    EXPECT_EQ(language, "English");
    EXPECT_EQ(table.text(18), "Error! Project not Valid");
}

// A language names a file in the language folder: a path leading elsewhere counts as a missing
// language, and a pipe or a device there is never read or waited on.
TEST_F(Rebuild, LanguageNamesAndFilesOutsideTheFolderAreNotRead) {
    // A language file placed outside the language folder, which a crafted name might try to reach.
    QTemporaryDir outside;
    QFile foreign(outside.filePath("Foreign.lng"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("STR18 = from outside\n");
    foreign.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    // A valid file in a subfolder, which a name holding a path must not reach either.
    write("sub/Nested.lng", "STR18 = nested\n");
    // A relative path from the language folder to the outside file, starting with "..".
    const QString outsideName = QDir(dir.path()).relativeFilePath(outside.filePath("Foreign"));
    // A relative escape, an absolute path, a subfolder path, a backslash path climbing out, and a
    // bare "..": each counts as missing, so the name becomes English.
    for (const QString& name : {outsideName, outside.filePath("Foreign"), QString("sub/Nested"),
                                QString("sub\\..\\..\\Foreign"), QString("..")}) {
        SCOPED_TRACE(name.toStdString());
        QString language = name;
        table.rebuild({dir.path()}, language);
        EXPECT_EQ(language, "English");
        EXPECT_EQ(table.text(18), "Error! Project not Valid");
    }

    // A named pipe would block a reader until something writes to it, and a link to /dev/zero
    // yields endless bytes; both must be refused without being read. mkfifo makes this test
    // POSIX-only.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("Pipe.lng")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("Zero.lng")));
    for (const char* name : {"Pipe", "Zero"}) {
        // overlayFile itself reports failure for both, not just rebuild.
        EXPECT_FALSE(table.overlayFile(dir.filePath(QString::fromLatin1(name) + ".lng"))) << name;
        QString language = QString::fromLatin1(name);
        table.rebuild({dir.path()}, language);
        EXPECT_EQ(language, "English");
    }
}

}  // namespace
}  // namespace tessellor

#include "app/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace tessellor {
namespace {

// TESSELLOR_HOME wins whatever lies beside the executable; without it a build tree that can be
// written is its own program folder, and an installed copy or a folder that cannot be written
// sends the program to the user's data folder.
TEST(ProgramFolder, ChosenFromTheEnvironmentAndWhatLiesBesideTheExecutable) {
    const QString exe = "/opt/build/src";
    const QString user = "/home/u/.local/share/Tessellor";
    const struct {
        const char* name;
        ProgramFolderFacts facts;
        QString expected;
    } cases[] = {
        {"home set", {"/srv/tess", exe, false, true, user}, "/srv/tess"},
        {"home is cleaned", {"/srv//tess/../t2/", exe, false, true, user}, "/srv/t2"},
        {"home beats an installed copy", {"/srv/tess", exe, true, false, user}, "/srv/tess"},
        {"writable build tree", {{}, exe, false, true, user}, exe},
        {"installed copy", {{}, exe, true, true, user}, user},
        {"folder cannot be written", {{}, exe, false, false, user}, user},
        {"installed and read-only", {{}, exe, true, false, user}, user},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseProgramFolder(c.facts), c.expected) << c.name;
}

// The shipped languages are found where the program's own files are, also when the program
// folder's LANGUAGE is new or empty; the program folder's own LANGUAGE comes first.
TEST(LanguageFolders, ThoseOfTheProgramFolderThenThoseOfTheProgramsOwnFiles) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    const QString home = dir.filePath("home");
    const QString build = dir.filePath("build/src");
    const QString installedBin = dir.filePath("usr/bin");
    const QString bare = dir.filePath("bare");
    for (const char* folder : {"home/LANGUAGE", "build/src/LANGUAGE", "usr/bin",
                               "usr/share/tessellor/LANGUAGE", "bare"}) {
        ASSERT_TRUE(dir.mkpath(QLatin1String(folder)));
    }
    const struct {
        const char* name;
        QString executable;
        QString programFolder;
        QStringList expected;
    } cases[] = {
        {"build tree", build, home, {home + "/LANGUAGE", build + "/LANGUAGE"}},
        {"installed copy",
         installedBin,
         home,
         {home + "/LANGUAGE", dir.filePath("usr/share/tessellor/LANGUAGE")}},
        {"program folder is the executable's", build, build, {build + "/LANGUAGE"}},
        {"no LANGUAGE beside the program", bare, home, {home + "/LANGUAGE"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(languageFoldersBeside(c.programFolder, c.executable), c.expected) << c.name;
}

}  // namespace
}  // namespace tessellor

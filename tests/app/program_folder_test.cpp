#include "app/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace tessellor {
namespace {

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

/*
 * Works out where the program keeps its working data and where it looks for language files, from
 * an environment variable, the executable's folder and the user's data location. programFolder
 * only gathers those facts; chooseProgramFolder alone decides from them, so the choice can be
 * tried with made-up facts. languageFolders puts the program folder's LANGUAGE first and the
 * shipped or build-tree one after it. createWorkingFolders then makes the folders the program
 * expects.
 */
#include "app/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/platform.h"

namespace tessellor {
namespace {

QString executableFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

// The read-only data an installed copy ships: `share/tessellor` beside the executable's `bin`
// (where the build's install folders put it).
QString shippedDataFolderOf(const QString& executableFolder) {
    // The macro is joined to "/" at compile time, so it must be a string literal; cleanPath then
    // folds any ".." it holds.
    return QDir::cleanPath(executableFolder + QStringLiteral("/" TESSELLOR_DATA_FROM_BIN));
}

}  // namespace

QString programFolder() {
    const QString folder = executableFolder();
    return chooseProgramFolder({
        .home = qEnvironmentVariable("TESSELLOR_HOME"),
        .executableFolder = folder,
        .installed = QFileInfo(shippedDataFolderOf(folder)).isDir(),
        .executableFolderWritable = platform::isWritableFolder(folder),
        .userDataFolder = userDataFolder(),
    });
}

QString chooseProgramFolder(const ProgramFolderFacts& facts) {
    // A set variable wins even over an unwritable executable folder; one set to an empty text
    // counts as not set.
    if (!facts.home.isEmpty())
        return QDir::cleanPath(facts.home);
    if (facts.installed || !facts.executableFolderWritable)
        return facts.userDataFolder;
    return facts.executableFolder;
}

QString userDataFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::cleanPath(pathIn(data, QStringLiteral("Tessellor")));
}

QStringList languageFolders(const QString& programFolder) {
    return languageFoldersBeside(programFolder, executableFolder());
}

QStringList languageFoldersBeside(const QString& programFolder, const QString& executableFolder) {
    const QString language = QString::fromLatin1(folders::kLanguage);
    const QString shipped = shippedDataFolderOf(executableFolder);
    const QString own =
        pathIn(QFileInfo(shipped).isDir() ? shipped : QDir::cleanPath(executableFolder), language);
    QStringList list{pathIn(QDir::cleanPath(programFolder), language)};
    // The program's own folder is left out when it is the same path as the first entry, as for a
    // build tree whose program folder is the executable folder, and when it does not exist.
    if (own != list.front() && QFileInfo(own).isDir())
        list.append(own);
    return list;
}

void createWorkingFolders(const QString& programFolder) {
    QDir dir(programFolder);
    // mkpath(".") makes the program folder and any missing parents; each mkdir that follows fails
    // quietly when the folder is already there or cannot be made.
    dir.mkpath(QStringLiteral("."));
    for (const char* name : {folders::kMaster, folders::kProjects, folders::kLanguage}) {
        dir.mkdir(QString::fromLatin1(name));
    }
}

}  // namespace tessellor

#pragma once

#include <QString>
#include <QStringList>

#include "base/paths.h"

namespace tessellor {

// Where the program keeps MASTER, PROJECTS, LANGUAGE and its settings, without a trailing
// separator: the environment variable TESSELLOR_HOME when set; otherwise the folder of the
// running executable, unless that is an installed copy's (its shipped data folder lies beside
// it) or cannot be written, in which case the user's data folder.
QString programFolder();

// What the choice of the program folder depends on.
struct ProgramFolderFacts {
    QString home;              // TESSELLOR_HOME; empty when not set
    QString executableFolder;  // the running executable's folder, cleaned
    bool installed = false;    // the shipped data folder lies beside the executable
    bool executableFolderWritable = false;
    QString userDataFolder;  // userDataFolder()
};

// The choice programFolder makes, from the facts alone.
QString chooseProgramFolder(const ProgramFolderFacts& facts);

// `$XDG_DATA_HOME/Tessellor`, usually `~/.local/share/Tessellor`.
QString userDataFolder();

// The folders searched for language files and flags, in order: the program folder's LANGUAGE,
// then the one of the program's own files, so that the user's own files take precedence and the
// shipped languages are there even when the program folder's LANGUAGE is new or empty.
QStringList languageFolders(const QString& programFolder);

// languageFolders for a program run from `executableFolder`: the program's own LANGUAGE is the
// installed copy's shared one when `../share/tessellor` lies beside it, else the one beside the
// executable (a build tree).
QStringList languageFoldersBeside(const QString& programFolder, const QString& executableFolder);

namespace folders {
inline constexpr char kMaster[] = "MASTER";
inline constexpr char kProjects[] = "PROJECTS";
inline constexpr char kLanguage[] = "LANGUAGE";
inline constexpr char kSettingsFile[] = "Tessellor.xml";
}  // namespace folders

// Creates the program folder and MASTER, PROJECTS and LANGUAGE in it where missing. A folder
// that cannot be created is left to fail where it is used.
void createWorkingFolders(const QString& programFolder);

}  // namespace tessellor

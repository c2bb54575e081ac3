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

// `$XDG_DATA_HOME/Tessellor`, usually `~/.local/share/Tessellor`.
QString userDataFolder();

// The read-only data an installed copy ships: `share/tessellor` beside the executable's `bin`.
// Empty when the program does not run from an installed copy.
QString shippedDataFolder();

// The folders searched for language files and flags, in order: the program folder's LANGUAGE,
// then the installed copy's, so that the user's own files take precedence.
QStringList languageFolders(const QString& programFolder);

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

#pragma once

#include <QString>

namespace tessellor {

// The folder of the running executable without a trailing separator; the environment variable
// TESSELLOR_HOME, when set, takes its place (installed copies, tests).
QString programFolder();

// A path inside `folder`: the folder, the platform's separator and the name.
QString pathIn(const QString& folder, const QString& name);

namespace folders {
inline constexpr char kMaster[] = "MASTER";
inline constexpr char kProjects[] = "PROJECTS";
inline constexpr char kLanguage[] = "LANGUAGE";
inline constexpr char kSettingsFile[] = "Tessellor.xml";
}  // namespace folders

// Creates MASTER, PROJECTS and LANGUAGE in the program folder where missing. A folder that
// cannot be created is left to fail where it is used.
void createWorkingFolders(const QString& programFolder);

}  // namespace tessellor

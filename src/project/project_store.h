#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "app/program_settings.h"
#include "text/result.h"

namespace tessellor {

// Full paths of the files of the active configuration.
struct ProjectFiles {
    QString parGen;
    QString etherCatSlave;
    QString etherCatSlaveGroup;
    QString pdoCanOpen;
    QString sdoClientCanOpen;
    QString sdoServerCanOpen;
    QString network;  // the remote devices; a project without it has none
    QString bank1;
    QString bank2;
    QStringList furtherModules;  // files of the other converter models, never opened here

    // The six project files of this device, in the order above.
    std::array<QString, 6> ownFiles() const {
        return {parGen,     etherCatSlave,    etherCatSlaveGroup,
                pdoCanOpen, sdoClientCanOpen, sdoServerCanOpen};
    }
};

// The file paths of the configuration in `folder`.
ProjectFiles projectFilesIn(const QString& folder);

// True when `folder` is a configuration: one of the six project files exists in it, or it is
// one that New created and nothing has been saved in yet (a folder directly inside a PROJECTS
// folder, holding the bin folder New makes). The window and the command-line tool agree on it.
bool isProjectFolder(const QString& folder);

// The configurations under PROJECTS: create, list, open, and the paths of their files.
class ProjectStore {
  public:
    ProjectStore(QString programFolder, ProgramSettings& settings);

    QString projectsFolder() const;
    QString projectFolder(const QString& name) const;

    // Creates the configuration `name` and makes it the active one. Refuses an empty name, a
    // folder that exists, and a folder that cannot be created (names that are not a single
    // folder name are refused the same way).
    Status createProject(const QString& name);

    // Configuration folders in the order the file system returns them; files and hidden
    // folders are skipped.
    QStringList Load_Existing_Configuration() const;

    // Makes `name` the active configuration; an empty name closes it.
    void openProject(const QString& name);

    // At start-up: reopens the remembered configuration when its folder still exists.
    // The remembered name is kept either way. True when a configuration is open.
    bool restoreLastProject();

    bool isOpen() const { return !settings_.projectPath.isEmpty(); }
    // The name after PROJECTS/ in the active path, empty when none is open.
    QString activeName() const;

    void Set_Files();
    const ProjectFiles& files() const { return files_; }

    // Index of the first name equal to `name` ignoring the case of a to z, or -1.
    static int Search_Open_Conf(const QStringList& names, const QString& name);

  private:
    QString programFolder_;
    ProgramSettings& settings_;
    ProjectFiles files_;
};

}  // namespace tessellor

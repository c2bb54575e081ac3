#include "app/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace tessellor {

QString programFolder() {
    const QString home = qEnvironmentVariable("TESSELLOR_HOME");
    const QString folder = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    return QDir::cleanPath(folder);
}

QString pathIn(const QString& folder, const QString& name) {
    return folder + u'/' + name;
}

void createWorkingFolders(const QString& programFolder) {
    QDir dir(programFolder);
    for (const char* name : {folders::kMaster, folders::kProjects, folders::kLanguage}) {
        dir.mkdir(QString::fromLatin1(name));
    }
}

}  // namespace tessellor

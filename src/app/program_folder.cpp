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

QString shippedDataFolderOf(const QString& executableFolder) {
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/tessellor"));
}

}  // namespace

QString programFolder() {
    const QString home = qEnvironmentVariable("TESSELLOR_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    const QString folder = executableFolder();
    const bool installed = QFileInfo(shippedDataFolderOf(folder)).isDir();
    if (installed || !platform::isWritableFolder(folder))
        return userDataFolder();
    return folder;
}

QString userDataFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::cleanPath(pathIn(data, QStringLiteral("Tessellor")));
}

QString shippedDataFolder() {
    const QString folder = shippedDataFolderOf(executableFolder());
    return QFileInfo(folder).isDir() ? folder : QString();
}

QStringList languageFolders(const QString& programFolder) {
    const QString language = QString::fromLatin1(folders::kLanguage);
    QStringList list{pathIn(programFolder, language)};
    if (const QString shipped = shippedDataFolder(); !shipped.isEmpty())
        list.append(pathIn(shipped, language));
    return list;
}

void createWorkingFolders(const QString& programFolder) {
    QDir dir(programFolder);
    dir.mkpath(QStringLiteral("."));
    for (const char* name : {folders::kMaster, folders::kProjects, folders::kLanguage}) {
        dir.mkdir(QString::fromLatin1(name));
    }
}

}  // namespace tessellor

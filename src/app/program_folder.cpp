#include "app/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/platform.h"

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

QString pathIn(const QString& folder, const QString& name) {
    return folder + u'/' + name;
}

QString findFileIn(const QStringList& folders, const QString& name) {
    for (const QString& folder : folders) {
        const QString path = pathIn(folder, name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void createWorkingFolders(const QString& programFolder) {
    QDir dir(programFolder);
    dir.mkpath(QStringLiteral("."));
    for (const char* name : {folders::kMaster, folders::kProjects, folders::kLanguage}) {
        dir.mkdir(QString::fromLatin1(name));
    }
}

}  // namespace tessellor

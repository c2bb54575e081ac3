/*
 * Builds the fixed paths of the update's files from the program folder; only the updater's name
 * differs by platform, taking .exe on Windows.
 */
#include "update/update_files.h"

#include "app/program_folder.h"

namespace tessellor::update {

QString parameterFilePath(const QString& programFolder) {
    return pathIn(programFolder, QStringLiteral("Ethernet_Update.xml"));
}

QString updaterPath(const QString& programFolder) {
#ifdef Q_OS_WIN
    return pathIn(programFolder, QStringLiteral("Ethernet_Update.exe"));
#else
    return pathIn(programFolder, QStringLiteral("Ethernet_Update"));
#endif
}

QString firmwarePath(const QString& programFolder) {
    // The firmware sits one level down, in the folder named by folders::kMaster.
    return pathIn(pathIn(programFolder, QString::fromLatin1(folders::kMaster)),
                  QStringLiteral("Sim52C41.sim"));
}

}  // namespace tessellor::update

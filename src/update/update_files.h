#pragma once

#include <QString>

// Where the device update finds and puts its files, all in the program folder.
namespace tessellor::update {

// The parameter file that the updater reads, written before each start.
QString parameterFilePath(const QString& programFolder);
// The external updater.
QString updaterPath(const QString& programFolder);
// The converter's firmware image, supplied with the program in MASTER.
QString firmwarePath(const QString& programFolder);

}  // namespace tessellor::update

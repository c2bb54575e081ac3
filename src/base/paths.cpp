/*
 * Joins a folder and a name with "/" into one path, and searches a list of folders in the given
 * order for the first one that holds a file of that name.
 */
#include "base/paths.h"

#include <QFileInfo>

namespace tessellor {

QString pathIn(const QString& folder, const QString& name) {
    return folder + u'/' + name;
}

QString findFileIn(const QStringList& folders, const QString& name) {
    for (const QString& folder : folders) {
        const QString path = pathIn(folder, name);
        // A folder or a missing path of that name is passed over, and the search goes on with the
        // next folder.
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

}  // namespace tessellor

#pragma once

#include <QString>
#include <QStringList>

namespace tessellor {

// A path inside `folder`: the folder, the platform's separator and the name.
QString pathIn(const QString& folder, const QString& name);

// The first of `folders` that holds a file called `name`, as a path; empty when none does.
QString findFileIn(const QStringList& folders, const QString& name);

}  // namespace tessellor

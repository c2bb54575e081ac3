#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "text/message.h"

namespace tessellor {

// Files by name inside one folder, with their new content.
using NamedFiles = QList<QPair<QString, QByteArray>>;

// Writes `files` into `folder` as one change: a reader, or a run killed at any point, finds
// every file old or every file new, never a mix. The folder is built afresh beside the old one
// (its other content linked, not copied) and swapped with it in one step. `folder` or one of
// the files being a symbolic link is refused, as is anything but a folder in `folder`'s place;
// nothing is written then. What an interrupted earlier write left beside the folder is removed.
// Returns an empty message on success, else the "Cannot write" message naming the path.
Message writeFilesTogether(const QString& folder, const NamedFiles& files);

}  // namespace tessellor

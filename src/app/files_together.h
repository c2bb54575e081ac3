#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "text/result.h"

namespace tessellor {

// Files by name inside one folder, with their new content.
using NamedFiles = QList<QPair<QString, QByteArray>>;

// How long a write waits for another writer of the same folder to finish.
inline constexpr int kFolderLockWaitMs = 5000;

// Writes `files` into `folder` as one change: a reader, or a run killed at any point, finds
// every file old or every file new, never a mix. The folder is built afresh beside the old one
// and swapped with it in one step; its other entries come along as they are (files linked,
// sub-folders moved), neither copied nor changed. Writers of one folder take turns through a
// lock on the folder that holds it, and wait for the writers of a folder inside it, which lock
// this one; one that waits longer than `lockWaitMs` gives up.
// `folder` or one of the files being a symbolic link is refused, as is anything but a folder
// in `folder`'s place, an entry that cannot come along, or a file system that cannot swap
// folders: nothing is changed then. What an interrupted earlier write left beside the folder is
// cleared, its moved sub-folders put back. A failure holds the "Cannot write" message naming
// the folder, the file or the entry at fault.
Status writeFilesTogether(const QString& folder, const NamedFiles& files,
                          int lockWaitMs = kFolderLockWaitMs);

}  // namespace tessellor

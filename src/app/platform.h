#pragma once

#include <QString>
#include <QStringList>

// The few operating-system calls the program makes, kept in one place.
namespace tessellor::platform {

// True while the process `pid` runs; one that has ended but is not yet reaped does not count.
bool processExists(qint64 pid);

// Names of the serial ports present on this machine, as decimal port numbers in ascending
// order. Systems without numbered serial devices give an empty list.
QStringList serialPortNumbers();

// True when the current user may create files in `folder`.
bool isWritableFolder(const QString& folder);

}  // namespace tessellor::platform

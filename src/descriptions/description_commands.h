#pragma once

#include <QString>

#include "text/messenger.h"

namespace tessellor {

// The main window's "EDS File" command: a save dialog in the project folder, the refusal of a
// file of the project, the question before replacing an existing file, then the CANopen EDS of
// the project. Returns the file written, empty when nothing was written.
QString Build_EDS_File(const QString& projectFolder, Messenger& messenger);

// The main window's "EtherCAT ESI File" command: the same steps for the EtherCAT ESI.
QString Build_ESI_File(const QString& projectFolder, Messenger& messenger);

}  // namespace tessellor

#pragma once

#include <QString>

#include "text/messenger.h"

namespace tessellor {

// The main window's "EDS File" command: a save dialog in the project folder, then the CANopen
// EDS of the project is written there; an existing file is replaced without a question.
void Build_EDS_File(const QString& projectFolder, Messenger& messenger);

// The main window's "EtherCAT ESI File" command: a save dialog in the project folder, the
// question before replacing an existing file, then the EtherCAT ESI of the project.
void Build_ESI_File(const QString& projectFolder, Messenger& messenger);

}  // namespace tessellor

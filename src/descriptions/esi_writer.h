#pragma once

#include "descriptions/description_file.h"
#include "descriptions/esi_content.h"
#include "project/project_store.h"

namespace tessellor {

// Where the Outputs sync manager starts: three input buffers from 0x1000, rounded up to a
// multiple of four bytes.
int outputsStartAddress(int inputSize);

// The EtherCAT ESI text of `content`: UTF-8 without byte-order mark, CR LF.
QByteArray esiText(const EsiContent& content);

// Reads the project's general parameters and EtherCAT variables and builds the ESI.
Generated generateEsi(const ProjectFiles& files);

}  // namespace tessellor

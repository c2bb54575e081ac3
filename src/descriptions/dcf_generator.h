#pragma once

#include "descriptions/description_file.h"
#include "project/project_store.h"

namespace tessellor {

// The DCF of the device the project keeps at `nodeId`: its kept device file configured as the
// converter expects the device. [DeviceComissioning] gives the node ID, the kept name and the
// converter's bit rate; each PDO whose COB-ID a row of the PDO file uses gets its COB-ID (valid)
// and its mapping as values, every other PDO its COB-ID with the invalid bit set. Fails when no
// device is kept at the node, a file cannot be read, or a used PDO's mapping has no section in the
// device file to take its value.
Generated generateDcf(const ProjectFiles& files, int nodeId);

}  // namespace tessellor

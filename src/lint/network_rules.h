#pragma once

#include "lint/finding.h"
#include "project/project_store.h"

namespace tessellor::lint {

// The rows checked against the devices the project keeps in its network file: frames that no
// device sends or of another length, COB-IDs two nodes send, node IDs and bit rates the devices
// cannot share with the converter, SDO requests the device's objects do not allow. Nothing when
// the project keeps no device.
Findings networkFindings(const ProjectFiles& files);

}  // namespace tessellor::lint

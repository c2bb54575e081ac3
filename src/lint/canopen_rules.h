#pragma once

#include "lint/finding.h"
#include "project/project_store.h"

namespace tessellor::lint {

// What a CANopen master or an EDS reader will likely misread in the PDO, SDO client and SDO
// server files: reserved or shared COB-IDs, requests to the converter itself, sub-index 0 of a
// structured object that is not one byte, sub-index 0xFF.
Findings canOpenFindings(const ProjectFiles& files);

}  // namespace tessellor::lint

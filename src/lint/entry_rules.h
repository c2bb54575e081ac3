#pragma once

#include "lint/finding.h"
#include "project/project_store.h"

namespace tessellor::lint {

// Entries the device reads otherwise than the user likely meant: an SDO Index written in
// decimal digits, addresses beyond a row's length that the image leaves out, and a CANopen bit
// rate that was never chosen.
Findings entryFindings(const ProjectFiles& files);

}  // namespace tessellor::lint

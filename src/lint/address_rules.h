#pragma once

#include "lint/finding.h"
#include "project/project_store.h"

namespace tessellor::lint {

// What the converter's network will likely misread in the general parameters: a subnet mask
// whose ones are not contiguous, an address no host may use, a host name outside RFC 1123.
Findings generalParameterFindings(const ProjectFiles& files);

}  // namespace tessellor::lint

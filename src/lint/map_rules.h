#pragma once

#include "lint/finding.h"
#include "project/project_store.h"

namespace tessellor::lint {

// What the routing through the internal arrays gets wrong though every table is valid: two rows
// that put the same bits of a position, and rows that take a position no row puts.
Findings mapFindings(const ProjectFiles& files);

}  // namespace tessellor::lint

#pragma once

#include "lint/finding.h"
#include "project/project_store.h"

namespace tessellor::lint {

// What an EtherCAT master will likely misread in the variables and groups: PDO entries longer
// than a mapping entry holds, more names than the EEPROM's string table holds, variables
// without a name or sharing one, groups that run past the variables of their direction.
Findings etherCatFindings(const ProjectFiles& files);

}  // namespace tessellor::lint

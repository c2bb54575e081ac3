#pragma once

#include "lint/finding.h"
#include "project/project_store.h"

namespace tessellor::lint {

// For every project file present, in the order of the main window's steps, the first failure
// of the checks its editor runs on OK (loading included), with the cell it names.
Findings editorFindings(const ProjectFiles& files);

// The refusals of the outputs made from the project: the device image, the EDS and the ESI.
Findings refusalFindings(const ProjectFiles& files);

}  // namespace tessellor::lint

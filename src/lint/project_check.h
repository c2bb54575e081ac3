#pragma once

#include "lint/finding.h"
#include "project/project_store.h"

namespace tessellor::lint {

// Everything the project in `files` holds that an editor, an output, a master or the device
// will stumble over; reads the files and writes nothing. Errors first (each editor's checks,
// then the refusals of the outputs), then the warnings of the general parameters, the
// EtherCAT side, the CANopen side and the routing between them.
Findings checkProject(const ProjectFiles& files);

// The warnings about the rows of the project's tables and their routing (not the editors' own
// checks, nor the outputs' refusals) with `bytes` in place of the file at `path`: what the
// project check would warn about once an editor saves them.
Findings rowWarningsAsSaved(const ProjectFiles& files, const QString& path,
                            const QByteArray& bytes);

}  // namespace tessellor::lint

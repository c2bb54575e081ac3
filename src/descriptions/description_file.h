#pragma once

#include <QByteArray>
#include <QString>

#include "project/project_store.h"
#include "text/result.h"

namespace tessellor {

// A generated description file: its whole text, or the message that stopped the generation.
using Generated = Result<QByteArray>;

// Refuses a target that is one of the project's own files, present or not, or lies in its bin
// folder: a description file never replaces them. Links are followed to where a write lands.
Status checkDescriptionTarget(const ProjectFiles& files, const QString& target);

// Writes a generated file whole to `path`. Nothing is written when the generation stopped; a
// failed write leaves the previous file as it was. An existing `path` that is not a regular
// file (a folder, a pipe, a device, or a link to one) is refused, never replaced.
Status writeGenerated(const QString& path, const Generated& generated);

}  // namespace tessellor

#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "project/project_store.h"
#include "text/message.h"

namespace tessellor::cli {

// One project file and the validation its editor runs on OK: the first failure, loading
// included, or nothing when the file is sound.
struct FileCheck {
    QString ProjectFiles::*path;
    std::optional<Message> (*validate)(const ProjectFiles& files);
};

// The checked project files, in the order of the main window's steps.
const std::vector<FileCheck>& fileChecks();

}  // namespace tessellor::cli

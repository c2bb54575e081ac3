/*
 * Gives a section the last part of its slash-separated path as its name, and that name as its
 * table name unless one is set.
 */
#include "project/project_layouts.h"

#include <cstring>

namespace tessellor::project {

const char* SectionLayout::name() const {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

const char* SectionLayout::tableName() const {
    return table ? table : name();
}

}  // namespace tessellor::project

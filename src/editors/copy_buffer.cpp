/*
 * Keeps one CopyBuffer for the whole program, created on the first call.
 */
#include "editors/copy_buffer.h"

namespace tessellor {

CopyBuffer& copyBuffer() {
    static CopyBuffer buffer;
    return buffer;
}

}  // namespace tessellor

#include "base/identity.h"

namespace tessellor::identity {

// TESSELLOR_VERSION is given to this file alone, from project() (src/CMakeLists.txt).
const char kSoftwareVersion[] = TESSELLOR_VERSION;

}  // namespace tessellor::identity

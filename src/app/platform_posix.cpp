#include <cerrno>
#include <csignal>

#include "app/platform.h"

namespace tessellor::platform {

bool processExists(qint64 pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

QStringList serialPortNumbers() {
    return {};
}

}  // namespace tessellor::platform

#include <unistd.h>
#include <QFile>
#include <cerrno>
#include <csignal>

#include "app/platform.h"

namespace tessellor::platform {
namespace {

// An ended process that nobody has reaped yet: its state in /proc is "Z". The state follows
// the command name, which is in parentheses and may itself hold ")".
bool isZombie(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.read(4096);
    const qsizetype nameEnd = line.lastIndexOf(')');
    return nameEnd >= 0 && line.mid(nameEnd + 1).trimmed().startsWith('Z');
}

}  // namespace

bool processExists(qint64 pid) {
    if (pid <= 0)
        return false;
    const bool signalable = ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
    return signalable && !isZombie(pid);
}

QStringList serialPortNumbers() {
    return {};
}

bool isWritableFolder(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

}  // namespace tessellor::platform

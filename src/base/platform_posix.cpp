/*
 * POSIX forms of the process, file, folder and lock calls, most of them thin wrappers over one
 * system call. A failed call turns errno into the system's text right away. Names are encoded with
 * QFile::encodeName, except for the byte names of openByName and renameInFolder, which go to the
 * system unchanged.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "base/platform.h"

namespace tessellor::platform {
namespace {

// Must be called before anything else can overwrite errno.
QString lastError() {
    return errorText(errno);
}

QString resultOf(int status) {
    return status == 0 ? QString() : lastError();
}

}  // namespace

qint64 startChild(const QString& program, const QStringList& arguments, int& error) {
    // `words` owns the bytes that argv points into, so it must not change or go out of scope
    // before posix_spawn returns.
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // argv[0] is used as the path to run, with no PATH search. posix_spawn returns the error
    // number instead of setting errno.
    const int failure = ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (failure != 0) {
        error = failure;
        return -1;
    }
    return pid;
}

ChildEnd childEnd(qint64 pid) {
    int status = 0;
    // waitpid returns 0 while the child runs and -1 once it has been collected, so both of these
    // report "not ended".
    if (::waitpid(static_cast<pid_t>(pid), &status, WNOHANG) != pid)
        return {};
    if (WIFSIGNALED(status))
        return {true, true, WTERMSIG(status)};
    return {true, false, WEXITSTATUS(status)};
}

void endChild(qint64 pid) {
    ::kill(static_cast<pid_t>(pid), SIGTERM);
}

void collectWhenEnded(qint64 pid) {
    // The detached thread blocks in waitpid until the child ends; it holds only the pid.
    std::thread([pid] { ::waitpid(static_cast<pid_t>(pid), nullptr, 0); }).detach();
}

QString signalName(int signal) {
    return QString::fromLocal8Bit(::strsignal(signal));
}

QStringList serialPortNumbers() {
    // No serial port numbers are reported here.
    return {};
}

bool isWritableFolder(const QString& folder) {
    // Creating an entry in a folder needs both write and search permission. access checks against
    // the real user.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

OpenedFile openRegularFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // stat follows links. On ENOENT, lstat tells a link to nothing apart from a path that does not
    // exist.
    if (::stat(name.constData(), &status) != 0) {
        const QString reason = lastError();
        if (errno == ENOENT && ::lstat(name.constData(), &status) == 0 && S_ISLNK(status.st_mode))
            return {-1, false, QFile::symLinkTarget(path), reason};
        return {-1, false, {}, reason};
    }
    // A folder, pipe or device is refused before open, so open is never tried on it.
    if (!S_ISREG(status.st_mode))
        return {-1, true, {}, {}};
    // Non-blocking, so that a pipe put in the file's place since the check is not waited on;
    // the flag does not matter for a regular file. The kind is checked again on what was opened.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return {-1, false, {}, lastError()};
    // On refusal the descriptor is closed here; a caller owns a descriptor only when it is 0 or
    // above.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return {-1, true, {}, {}};
    }
    return {descriptor, false, {}, {}};
}

FolderLock lockFolder(const QString& path, int waitMs) {
    FolderLock lock;
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        lock.error = lastError();
        return lock;
    }
    constexpr int kPollMs = 20;
    // Retries every 20 ms. With waitMs = 50, tries come at waited 0, 20, 40 and 60, and the last
    // one gives busy. With waitMs = 0 there is one try. EINTR counts as busy, not as a failure.
    for (int waited = 0; ::flock(descriptor, LOCK_EX | LOCK_NB) != 0; waited += kPollMs) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            lock.error = lastError();
        } else if (waited >= waitMs) {
            lock.busy = true;
        } else {
            QThread::msleep(kPollMs);
            continue;
        }
        ::close(descriptor);
        return lock;
    }
    // The descriptor stays open; closing it gives the lock up.
    lock.descriptor = descriptor;
    return lock;
}

QString createFolder(const QString& path) {
    // The process's umask narrows 0777.
    return resultOf(::mkdir(QFile::encodeName(path).constData(), 0777));
}

QString removeFolder(const QString& path) {
    return resultOf(::rmdir(QFile::encodeName(path).constData()));
}

QString copyOwnerAndMode(const QString& from, const QString& to) {
    struct stat status {};
    if (::lstat(QFile::encodeName(from).constData(), &status) != 0)
        return lastError();
    const QByteArray target = QFile::encodeName(to);
    // Only a privileged user may give a file away; for anyone else it stays theirs.
    if (::lchown(target.constData(), status.st_uid, status.st_gid) != 0 && errno != EPERM)
        return lastError();
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    return resultOf(::chmod(target.constData(), status.st_mode & 07777));
}

QString hardLink(const QString& existing, const QString& link) {
    // Flags 0: a symbolic link `existing` is linked itself, not its target.
    return resultOf(::linkat(AT_FDCWD, QFile::encodeName(existing).constData(), AT_FDCWD,
                             QFile::encodeName(link).constData(), 0));
}

QString replacePath(const QString& from, const QString& to) {
    return resultOf(
        ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()));
}

int openByName(const QByteArray& path, QString& error) {
    // O_PATH gives a descriptor that only locates the file; it cannot be read or written.
    const int descriptor = ::open(path.constData(), O_PATH | O_CLOEXEC);
    if (descriptor < 0)
        error = errorText(errno);
    return descriptor;
}

QString descriptorPath(int descriptor) {
    // The /proc file system's view of this process's open descriptors.
    return QStringLiteral("/proc/self/fd/%1").arg(descriptor);
}

QString renameInFolder(int folder, const QByteArray& from, const QByteArray& to) {
    // Both names are taken relative to the same folder descriptor, so the rename stays inside that
    // folder.
    return resultOf(::renameat(folder, from.constData(), folder, to.constData()));
}

void closeDescriptor(int descriptor) {
    ::close(descriptor);
}

QString exchangePaths(const QString& first, const QString& second, bool& unsupported) {
    unsupported = false;
#ifdef RENAME_EXCHANGE
    const int status = ::renameat2(AT_FDCWD, QFile::encodeName(first).constData(), AT_FDCWD,
                                   QFile::encodeName(second).constData(), RENAME_EXCHANGE);
    if (status == 0)
        return {};
    // These three mean the swap is not supported there; any other errno is a real failure with
    // `unsupported` false.
    unsupported = errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP;
    return lastError();
#else
    // Built without RENAME_EXCHANGE: every call reports unsupported.
    unsupported = true;
    return errorText(ENOSYS);
#endif
}

void syncFolder(const QString& path) {
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is not synced, and nothing reports it.
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

QString syncFile(int descriptor) {
    return resultOf(::fsync(descriptor));
}

QString errorText(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

}  // namespace tessellor::platform

#pragma once

#include <QString>
#include <QStringList>

// The few operating-system calls the program makes, kept in one place. Below the text table, a
// call that fails gives the system's reason as text (empty on success); the code that calls it
// hands the reason on in a Status.
namespace tessellor::platform {

// Starts `program` with `arguments` as a child of this process, in this process's folder and
// environment; it goes on running when this process ends. Its process id, or -1 with the
// system's error number in `error` when it could not be started.
qint64 startChild(const QString& program, const QStringList& arguments, int& error);

// How a child started by startChild has ended, if it has.
struct ChildEnd {
    bool ended = false;
    bool signalled = false;  // ended by a signal rather than by exiting
    int status = 0;          // the exit status, or the signal's number
};
// Looks without waiting; a child that has ended is collected, so ask once it has ended.
ChildEnd childEnd(qint64 pid);
// Asks the child `pid` to end (the termination signal where there are signals).
void endChild(qint64 pid);
// Collects the child `pid` whenever it ends, without anyone waiting for it, so that it does not
// linger as an ended process for the rest of this one's run.
void collectWhenEnded(qint64 pid);

// The system's name of a signal, such as "Killed".
QString signalName(int signal);

// Names of the serial ports present on this machine, as decimal port numbers in ascending
// order. Systems without numbered serial devices give an empty list.
QStringList serialPortNumbers();

// True when the current user may create files in `folder`.
bool isWritableFolder(const QString& folder);

// IPv4 ICMP sockets. A ping socket is a datagram socket: the system sets the identifier of each
// echo request it sends and hands back, without IP header, only the replies that carry it. A raw
// socket sees every ICMP packet the machine receives, IP header first, and needs a privilege.
enum class IcmpSocketKind { Ping, Raw };

// The descriptor of a new socket, or -1 with the system's error number in `error`.
int openIcmpSocket(IcmpSocketKind kind, int& error);
void closeSocket(int socket);
// Sends one ICMP message to `address` (host order). Returns an empty text when it was sent,
// else the system's reason, such as "Network is unreachable".
QString sendIcmp(int socket, quint32 address, const QByteArray& message);
// The next datagram, waiting up to `waitMs` for it; empty when none came. `from` receives the
// sender's address (host order).
QByteArray receiveIcmp(int socket, int waitMs, quint32& from);
// The identifier the system gave a ping socket, known once it has sent.
quint16 pingSocketIdentifier(int socket);

// A file opened for reading: its descriptor, or -1 with the reason.
struct OpenedFile {
    int descriptor = -1;
    bool notRegular = false;  // a folder, pipe, device or socket: refused unread
    QString danglingTarget;   // set for a symbolic link to nothing: where it points
    QString error;            // the system's reason for any other failure
};

// Opens `path` for reading only when it is a regular file, links followed. A named pipe or a
// device is refused without waiting on it or reading from it.
OpenedFile openRegularFile(const QString& path);

// An exclusive lock on a folder, held until its descriptor is closed or the process ends.
struct FolderLock {
    int descriptor = -1;  // holds the lock; -1 when it was not taken
    bool busy = false;    // another holder kept it all the time waited
    QString error;        // the system's reason for any other failure
};

// Locks the folder `path` itself (an advisory lock: it leaves no file behind), waiting up to
// `waitMs` for another holder to let go.
FolderLock lockFolder(const QString& path, int waitMs);

// Each of these returns an empty text on success, else the system's reason.
QString createFolder(const QString& path);
// Removes an empty folder.
QString removeFolder(const QString& path);
// Gives `to` the permissions, and where the system allows it the owner, of `from`.
QString copyOwnerAndMode(const QString& from, const QString& to);
// A second name `link` for the file `existing`; a symbolic link is linked itself, not followed.
QString hardLink(const QString& existing, const QString& link);
// Renames `from` to `to`, replacing a file `to` in one step.
QString replacePath(const QString& from, const QString& to);
// Swaps two existing paths in one step. Sets `unsupported` (and returns a reason) when the
// system or the file system cannot.
QString exchangePaths(const QString& first, const QString& second, bool& unsupported);
// Writes a folder's entries (names created, renamed or removed in it) to the disk.
void syncFolder(const QString& path);
// Writes an open file's content to the disk. Returns an empty text on success, else the
// system's reason: a disk that fills only now reports it here.
QString syncFile(int descriptor);

// Names given as bytes, for names the file-name decoding cannot carry. A descriptor for the
// file or folder `path` names, held only to reach it (nothing is read or written through it),
// or -1 with the system's reason in `error`.
int openByName(const QByteArray& path, QString& error);
// The path under which the process reaches what `descriptor` was opened on, and below it,
// when it is a folder, that folder's entries.
QString descriptorPath(int descriptor);
// Renames the entry `from` of the folder `folder` (a descriptor of openByName) to `to`,
// replacing an entry `to` in one step. Returns an empty text on success, else the reason.
QString renameInFolder(int folder, const QByteArray& from, const QByteArray& to);
void closeDescriptor(int descriptor);

// The system's text for an error number, such as "No space left on device".
QString errorText(int errorNumber);

}  // namespace tessellor::platform

/*
 * POSIX form of the ICMP socket calls. Addresses enter and leave in host order and are converted
 * to network order only at the socket calls. receiveIcmp waits with poll and then reads without
 * blocking, so it waits no longer than `waitMs`.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

#include "base/platform.h"

namespace tessellor::platform {
namespace {

// The largest datagram size, so that no reply that fits in a datagram is cut short by recvfrom.
constexpr int kLargestDatagram = 65535;

sockaddr_in socketAddress(quint32 address) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(address);
    return target;
}

}  // namespace

int openIcmpSocket(IcmpSocketKind kind, int& error) {
    const int type = kind == IcmpSocketKind::Ping ? SOCK_DGRAM : SOCK_RAW;
    // SOCK_CLOEXEC keeps the socket from being inherited by programs started with startChild.
    const int socket = ::socket(AF_INET, type | SOCK_CLOEXEC, IPPROTO_ICMP);
    error = socket < 0 ? errno : 0;
    return socket;
}

void closeSocket(int socket) {
    if (socket >= 0)
        ::close(socket);
}

QString sendIcmp(int socket, quint32 address, const QByteArray& message) {
    const sockaddr_in target = socketAddress(address);
    const ssize_t sent = ::sendto(socket, message.constData(), message.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&target), sizeof target);
    if (sent < 0)
        return errorText(errno);
    // A partial send counts as a failure and is reported as a message that is too long.
    return sent == message.size() ? QString() : errorText(EMSGSIZE);
}

QByteArray receiveIcmp(int socket, int waitMs, quint32& from) {
    pollfd watch{socket, POLLIN, 0};
    // A timeout, a poll error, or readiness without readable data all give an empty result and
    // leave `from` untouched.
    if (::poll(&watch, 1, waitMs) <= 0 || !(watch.revents & POLLIN))
        return {};
    QByteArray datagram(kLargestDatagram, '\0');
    sockaddr_in sender{};
    socklen_t senderSize = sizeof sender;
    // MSG_DONTWAIT makes sure the read cannot block if the datagram poll reported is no longer
    // there.
    const ssize_t size = ::recvfrom(socket, datagram.data(), datagram.size(), MSG_DONTWAIT,
                                    reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (size <= 0)
        return {};
    datagram.truncate(size);
    from = ntohl(sender.sin_addr.s_addr);
    return datagram;
}

quint16 pingSocketIdentifier(int socket) {
    sockaddr_in local{};
    socklen_t localSize = sizeof local;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localSize) != 0)
        return 0;
    // The identifier is read from the socket's local port; 0 when getsockname fails.
    return ntohs(local.sin_port);
}

}  // namespace tessellor::platform

#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

#include "support/scoped_state.h"

namespace tessellor::testing {

// A one-connection HTTP server on 127.0.0.1 and a port of the system's choosing. It records the
// request it receives and then answers as told: with fixed bytes, with a body that never ends,
// or not at all.
class LoopbackHttpServer {
  public:
    enum class Behaviour { Reply, Endless, Silent };

    explicit LoopbackHttpServer(Behaviour behaviour, QByteArray reply = {})
        : behaviour_(behaviour), reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    // An answer with a status line, a content length and `body`.
    static QByteArray answer(const QByteArray& body, const QByteArray& status = "200 OK") {
        return "HTTP/1.0 " + status +
               "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\n\r\n" + body;
    }

    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

    // The request line and headers as received.
    QByteArray request() const {
        std::lock_guard lock(mutex_);
        return request_;
    }

  private:
    // Waits for `fd` to be readable, giving up when the server stops.
    bool waitReadable(int fd) const {
        pollfd entry{fd, POLLIN, 0};
        while (!stop_) {
            if (::poll(&entry, 1, 20) > 0)
                return true;
        }
        return false;
    }

    void serve() {
        if (!waitReadable(listener_))
            return;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        QByteArray received;
        char buffer[1024];
        while (!received.contains("\r\n\r\n") && waitReadable(client)) {
            const ssize_t count = ::read(client, buffer, sizeof buffer);
            if (count <= 0)
                break;
            received.append(buffer, count);
        }
        {
            std::lock_guard lock(mutex_);
            request_ = received;
        }
        respond(client);
        ::close(client);
    }

    void respond(int client) {
        switch (behaviour_) {
            case Behaviour::Reply:
                ::send(client, reply_.constData(), static_cast<size_t>(reply_.size()),
                       MSG_NOSIGNAL);
                break;
            case Behaviour::Endless: {
                const QByteArray head = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n";
                ::send(client, head.constData(), static_cast<size_t>(head.size()), MSG_NOSIGNAL);
                const QByteArray chunk(1024, 'x');
                while (!stop_ && ::send(client, chunk.constData(),
                                        static_cast<size_t>(chunk.size()), MSG_NOSIGNAL) > 0) {
                }
                break;
            }
            case Behaviour::Silent:
                while (!stop_)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                break;
        }
    }

    Behaviour behaviour_;
    QByteArray reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
    mutable std::mutex mutex_;
    QByteArray request_;
};

// A loopback address where nothing listens: a port taken from the system and given back.
inline QString closedLoopbackUrl() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return QStringLiteral("http://127.0.0.1:%1").arg(ntohs(address.sin_port));
}

// Points the version check at `url` for the life of the object.
class ServiceUrl : public ScopedEnvironment {
  public:
    explicit ServiceUrl(const QString& url)
        : ScopedEnvironment("TESSELLOR_SERVICE_URL", url.toUtf8()) {}
};

}  // namespace tessellor::testing

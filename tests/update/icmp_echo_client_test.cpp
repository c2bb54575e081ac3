/*
 * Checks the ICMP parts of the device check. ipv4FromText must accept only four plain decimal
 * bytes, and echoRequest must build a message with its checksum. IcmpEchoClient gets a factory
 * that opens a channel per socket kind: it asks for a ping socket first and a raw one if refused,
 * sends requests through the channel, and keeps only the reply to its latest request. A scripted
 * channel feeds it chosen datagrams, and one test uses a real socket on the loopback address.
 */
#include "update/icmp_echo_client.h"

#include <gtest/gtest.h>

#include <deque>

#include "support/qt_printers.h"
#include "update/icmp_packet.h"

namespace tessellor::update {
namespace {

using platform::IcmpSocketKind;

TEST(IcmpPacket, UsableHostsAreFourDecimalBytes) {
    const std::pair<const char*, std::optional<quint32>> cases[] = {
        {"127.0.0.1", 0x7F000001},
        {"192.168.002.205", 0xC0A802CD},
        {"255.255.255.255", 0xFFFFFFFF},
        {"192.168.2.256", std::nullopt},
        {"192.168..205", std::nullopt},
        {"192.168.2", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {" 192.168.2.205", std::nullopt},
        {"0x7F.0.0.1", std::nullopt},
        {"1.2.3.0001", std::nullopt},
        {"", std::nullopt},
        {"1.2.3.\u0664", std::nullopt},
    };
    for (const auto& [text, address] : cases)
        EXPECT_EQ(ipv4FromText(QString::fromUtf8(text)), address) << text;
}

TEST(IcmpPacket, EchoRequestCarriesItsChecksum) {
    // Sums with and without carries, of odd and even length, worked by hand.
    EXPECT_EQ(echoRequest(0x1234, 0x0001, "abc").toHex(), "0800216812340001616263");
    EXPECT_EQ(echoRequest(0xFFFF, 0xFFFF, "abc").toHex(), "0800339dffffffff616263");
    // An empty payload gives the eight-byte header alone.
    EXPECT_EQ(echoRequest(0xFFFF, 0xFFFF, {}).toHex(), "0800f7ffffffffff");
}

// The channel of a ping or raw socket, scripted: what was sent, and what comes back.
class ScriptedChannel : public IcmpChannel {
  public:
    // For a ping socket, replyIdentifier returns systemIdentifier, so replies must carry it
    // instead of the identifier the client wrote. A raw socket keeps the client's identifier.
    ScriptedChannel(IcmpSocketKind kind, quint16 systemIdentifier)
        : kind_(kind), systemIdentifier_(systemIdentifier) {}

    // Only a raw socket hands over datagrams with the IP header in front.
    bool withIpHeader() const override { return kind_ == IcmpSocketKind::Raw; }
    Status send(quint32 address, const QByteArray& message) override {
        sent.push_back({address, message});
        return {};
    }
    // Hands out queued datagrams in order, one per call, and an empty array once none are left,
    // which the test below expects to end a wait with 0.
    QByteArray receive(int, quint32& from) override {
        if (incoming.empty())
            return {};
        auto [sender, datagram] = incoming.front();
        incoming.pop_front();
        from = sender;
        return datagram;
    }
    quint16 replyIdentifier(quint16 sent) const override {
        return withIpHeader() ? sent : systemIdentifier_;
    }

    std::vector<std::pair<quint32, QByteArray>> sent;
    std::deque<std::pair<quint32, QByteArray>> incoming;

  private:
    IcmpSocketKind kind_;
    quint16 systemIdentifier_;
};

// Twenty fixed bytes placed in front of each raw-socket datagram; the client has to look past them
// to reach the ICMP message.
const QByteArray kIpHeader = QByteArray::fromHex("4500003000000000400100000000000000000000");

// An echo reply as the socket hands it over, the IP header first for a raw socket.
QByteArray reply(IcmpSocketKind kind, quint16 identifier, quint16 sequence, QByteArray data) {
    // A reply is built from a request by setting the first byte, the ICMP type, to zero.
    QByteArray message = echoRequest(identifier, sequence, data);
    message[0] = 0;
    if (kind == IcmpSocketKind::Ping)
        return message;
    return kIpHeader + message;
}

quint16 read16(const QByteArray& bytes, int at) {
    // Big-endian, as in network byte order: the byte at position at is the high one.
    return quint16(quint8(bytes[at]) << 8 | quint8(bytes[at + 1]));
}

constexpr quint32 kDevice = 0xC0A802CD;  // 192.168.2.205

TEST(IcmpEchoClient, TakesOnlyTheReplyToTheLastRequest) {
    for (const IcmpSocketKind kind : {IcmpSocketKind::Ping, IcmpSocketKind::Raw}) {
        ScriptedChannel* channel = nullptr;
        std::vector<IcmpSocketKind> asked;
        // The factory records each kind asked for and refuses every kind but the one under test,
        // so the raw case shows the fallback after a refused ping socket.
        IcmpEchoClient client([&](IcmpSocketKind wanted) -> OpenedChannel {
            asked.push_back(wanted);
            if (wanted != kind)
                return Message().value(QStringLiteral("Permission denied"));
            auto made = std::make_unique<ScriptedChannel>(kind, 0x4242);
            channel = made.get();
            return std::unique_ptr<IcmpChannel>(std::move(made));
        });
        ASSERT_TRUE(client.setHost(kDevice).ok());
        EXPECT_EQ(asked.back(), kind) << "a ping socket first, a raw one when it is refused";

        // Two sends, so a reply carrying the sequence before the last request's counts as a late
        // one.
        ASSERT_TRUE(client.send("192.168.2.205").ok());
        ASSERT_TRUE(client.send("192.168.2.205").ok());
        ASSERT_EQ(channel->sent.size(), 2u);
        const auto& [address, request] = channel->sent[1];
        EXPECT_EQ(address, kDevice);
        // The payload after the eight-byte header is the address text passed to send.
        EXPECT_EQ(request.mid(8), "192.168.2.205");
        const quint16 ours = read16(request, 4);
        // For a ping socket the reply must carry the channel's 0x4242; for a raw socket it carries
        // the identifier written into the request.
        const quint16 id = kind == IcmpSocketKind::Ping ? 0x4242 : ours;
        const quint16 sequence = read16(request, 6);

        // A raw socket also sees the request itself go out on the loopback.
        const QByteArray ownRequest = kIpHeader + request;
        // Only the last datagram matches. The client must pass over the request itself, a stale
        // sequence, another identifier and another sender.
        channel->incoming = {
            {kDevice, ownRequest},
            {kDevice, reply(kind, id, sequence - 1, "late")},
            {kDevice, reply(kind, id + 1, sequence, "other program")},
            {kDevice + 1, reply(kind, id, sequence, "other host")},
            {kDevice, reply(kind, id, sequence, "192.168.2.205")},
        };
        // awaitReply gives the size of the datagram it accepted, which includes the IP header for
        // a raw socket.
        EXPECT_EQ(client.awaitReply(400), reply(kind, id, sequence, "192.168.2.205").size());
        // Once the queue is drained, the next wait gives 0.
        EXPECT_EQ(client.awaitReply(400), 0) << "nothing more came";
    }
}

TEST(IcmpEchoClient, NoSocketAtAllIsReportedWithItsReason) {
    std::vector<IcmpSocketKind> asked;
    // Both kinds are refused with different reasons; the error reported is the one from the raw
    // socket, the last kind tried.
    IcmpEchoClient client([&](IcmpSocketKind kind) -> OpenedChannel {
        asked.push_back(kind);
        return Message().value(kind == IcmpSocketKind::Ping
                                   ? QStringLiteral("Permission denied")
                                   : QStringLiteral("Operation not permitted"));
    });
    const Status ready = client.setHost(kDevice);
    EXPECT_FALSE(ready);
    EXPECT_EQ(asked, (std::vector{IcmpSocketKind::Ping, IcmpSocketKind::Raw}));
    EXPECT_EQ(ready.error().render(), "Operation not permitted");
}

// The one test that sends a real echo request, to the loopback address only.
TEST(IcmpEchoClient, LoopbackAnswers) {
    IcmpEchoClient client;
    const Status ready = client.setHost(0x7F000001);
    // A machine that allows neither socket skips this test instead of failing it.
    if (!ready)
        GTEST_SKIP() << "this machine allows no ICMP socket: "
                     << ready.error().render().toStdString();
    ASSERT_TRUE(client.send("127.0.0.1").ok());
    EXPECT_GT(client.awaitReply(2000), 0);
}

}  // namespace
}  // namespace tessellor::update

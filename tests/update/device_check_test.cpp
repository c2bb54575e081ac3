/*
 * Drives DeviceCheck against a scripted echo client and the clock it provides, so the time a check
 * spends can be read from client.now. The tests cover what Send_Ping returns and the ping_res code
 * it leaves, how many requests go out and when the check stops, and which addresses are refused
 * before any request. They also cover the message, and its kind, that showFailure hands a scripted
 * messenger for each way the check can fail.
 */
#include "update/device_check.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "support/scripted_echo_client.h"
#include "support/scripted_messenger.h"
#include "update/icmp_packet.h"
#include "update/update_texts.h"

namespace tessellor::update {
namespace {

using testing::ScriptedEchoClient;
using testing::ScriptedMessenger;

// The answers and answerLater fields script the client's replies; answered and ping_res are the
// outcome the check must reach.
struct CheckCase {
    const char* name;
    std::deque<bool> answers;
    bool answerLater;
    bool answered;
    int ping_res;
    int message;  // first text of the message shown on failure, -1 for none
};

TEST(DeviceCheck, TheLastAttemptDecides) {
    // Each row pairs some early scripted answers with the answerLater value that follows them. One
    // reply followed by silence fails with ping_res 2, while two misses followed by replies
    // succeed with ping_res 1.
    const CheckCase cases[] = {
        {"answers every time", {}, true, true, 1, -1},
        {"answers once, then stops", {true}, false, false, 2, 1236},
        {"never answers", {}, false, false, 2, 1236},
        {"stops, then answers twice", {false, false}, true, true, 1, -1},
    };
    for (const CheckCase& entry : cases) {
        ScriptedEchoClient client;
        client.answers = entry.answers;
        client.answerLater = entry.answerLater;
        int paints = 0;
        // The callback counts repaint requests; the check must make at least one for every request
        // it sends.
        DeviceCheck check(
            client, [&] { ++paints; }, client.clock());

        EXPECT_EQ(check.Send_Ping("127.0.0.1"), entry.answered) << entry.name;
        EXPECT_EQ(check.ping_res(), entry.ping_res) << entry.name;
        EXPECT_GE(paints, client.requests.size()) << entry.name;
        ScriptedMessenger messenger;
        // showFailure is called only after a failed check, so the rows that succeed expect no
        // message at all.
        if (!entry.answered)
            check.showFailure(messenger);
        EXPECT_EQ(messenger.textIndices(),
                  entry.message < 0 ? std::vector<int>{} : std::vector<int>{entry.message})
            << entry.name;
        // A device that does not answer is reported as a warning, not as an error.
        if (entry.message == 1236) {
            EXPECT_EQ(messenger.shown[0].kind, ScriptedMessenger::Kind::Warning);
        }
    }
}

TEST(DeviceCheck, StopsAtTheSecondReplyOrAfter5000Ms) {
    ScriptedEchoClient answering;
    answering.answerLater = true;
    // An empty paint callback is passed here, so the check must work without one.
    DeviceCheck quick(answering, {}, answering.clock());
    ASSERT_TRUE(quick.Send_Ping("192.168.2.205"));
    EXPECT_EQ(answering.requests, QByteArrayList({"192.168.2.205", "192.168.2.205"}))
        << "each request carries the address text";
    // Stopping at the second reply means exactly two requests and under 100 ms of scripted time.
    EXPECT_LT(answering.now, 100);

    ScriptedEchoClient silent;
    DeviceCheck slow(silent, {}, silent.clock());
    ASSERT_FALSE(slow.Send_Ping("192.168.2.205"));
    // Attempts of a little over 400 ms each until more than 5000 ms have passed.
    EXPECT_EQ(silent.requests.size(), 13);
    // After twelve attempts less than 5000 ms have passed, so a thirteenth request goes out. The
    // check then ends between 5000 and 5500 ms, short of one more attempt.
    EXPECT_GT(silent.now, 5000);
    EXPECT_LT(silent.now, 5500);
}

// Addresses that no device can have are refused before any request goes out; a loopback
// address is a stand-in device on this computer.
TEST(DeviceCheck, RefusesAddressesNoDeviceCanHave) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.0.0.0", "it stands for no address at all"},
        {"255.255.255.255", "it is the broadcast address"},
        {"224.0.0.1", "multicast"},
        {"239.255.255.250", "multicast"},
        {"240.0.0.1", "reserved range"},
        {"255.255.255.254", "reserved range"},
        {"127.0.0.1", nullptr},
        {"127.12.0.9", nullptr},
        {"0.0.0.1", nullptr},
        {"223.255.255.255", nullptr},
        {"192.168.002.205", nullptr},
    };
    for (const auto& [address, reason] : cases) {
        ScriptedEchoClient client;
        client.answerLater = true;
        DeviceCheck check(client, {}, client.clock());
        // Because answerLater makes the client reply, Send_Ping succeeds exactly for the rows
        // without a reason.
        EXPECT_EQ(check.Send_Ping(address), reason == nullptr) << address;
        if (!reason) {
            // The expected host goes through ipv4FromText and dotted, so the typed form with
            // leading zeros is matched by its value.
            EXPECT_EQ(client.hosts, QStringList{ScriptedEchoClient::dotted(*ipv4FromText(address))})
                << address;
            continue;
        }
        // No host is recorded for a refused address.
        EXPECT_TRUE(client.hosts.isEmpty()) << address << " was asked";
        ScriptedMessenger messenger;
        check.showFailure(messenger);
        ASSERT_EQ(messenger.textIndices(), std::vector<int>{texts::kNotADevice}) << address;
        const QString shown = messenger.shown[0].message.render();
        // Only the opening words and the reason are checked, so the wording after the colon can
        // vary around the reason.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Error! The address %1 cannot be the address "
                                                    "of a device: ")
                                         .arg(address)) &&
                    shown.contains(reason))
            << shown.toStdString();
    }
}

// Each way the check can end without a device has its own words, naming the address.
TEST(DeviceCheck, EachOutcomeNamesTheAddress) {
    // The permitted field scripts whether the client may open a socket, and sendRefusal what a
    // send answers; an empty sendRefusal lets the send go through.
    struct Case {
        const char* address;
        bool permitted;
        const char* sendRefusal;
        ScriptedMessenger::Kind kind;
        const char* shown;
    };
    using Kind = ScriptedMessenger::Kind;
    // The first row is an address that ipv4FromText rejects and has its own wording. The last row
    // is a computer that allows no ICMP socket.
    const Case cases[] = {
        {"192.168..205", true, "", Kind::Error, "Error!!! Check the Ip Address : 192.168..205"},
        {"10.1.2.3", true, "Network is unreachable", Kind::Error,
         "Error! The echo request to 10.1.2.3 could not be sent: Network is unreachable"},
        {"10.1.2.3", true, "", Kind::Warning, "Device Not Found! No answer from 10.1.2.3"},
        {"10.1.2.3", false, "", Kind::Error,
         "Error! This computer does not let the program send ICMP echo requests (ping), so the "
         "device cannot be checked : Operation not permitted"},
    };
    for (const Case& entry : cases) {
        ScriptedEchoClient client;
        client.permitted = entry.permitted;
        client.sendRefusal = QString::fromLatin1(entry.sendRefusal);
        DeviceCheck check(client, {}, client.clock());
        EXPECT_FALSE(check.Send_Ping(entry.address));
        // ping_res is 2 only for the no-answer warning and 0 for every error, so the code tells
        // those two outcomes apart.
        EXPECT_EQ(check.ping_res(), entry.kind == Kind::Warning ? 2 : 0) << entry.shown;
        ScriptedMessenger messenger;
        check.showFailure(messenger);
        ASSERT_EQ(messenger.shown.size(), 1u);
        EXPECT_EQ(messenger.shown[0].kind, entry.kind) << entry.shown;
        EXPECT_EQ(messenger.shown[0].message.render(), entry.shown);
    }
}

}  // namespace
}  // namespace tessellor::update

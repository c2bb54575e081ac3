#include "update/device_check.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "support/scripted_echo_client.h"
#include "support/scripted_messenger.h"

namespace tessellor::update {
namespace {

using testing::ScriptedEchoClient;
using testing::ScriptedMessenger;

struct CheckCase {
    const char* name;
    std::deque<bool> answers;
    bool answerLater;
    bool answered;
    int ping_res;
    int message;  // first text of the message shown on failure, -1 for none
};

TEST(DeviceCheck, TheLastAttemptDecides) {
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
        DeviceCheck check(
            client, [&] { ++paints; }, client.clock());

        EXPECT_EQ(check.Send_Ping("127.0.0.1"), entry.answered) << entry.name;
        EXPECT_EQ(check.ping_res(), entry.ping_res) << entry.name;
        EXPECT_GE(paints, client.requests.size()) << entry.name;
        ScriptedMessenger messenger;
        if (!entry.answered)
            check.showFailure(messenger);
        EXPECT_EQ(messenger.textIndices(),
                  entry.message < 0 ? std::vector<int>{} : std::vector<int>{entry.message})
            << entry.name;
        if (entry.message == 1236) {
            EXPECT_EQ(messenger.shown[0].kind, ScriptedMessenger::Kind::Warning);
        }
    }
}

TEST(DeviceCheck, StopsAtTheSecondReplyOrAfter5000Ms) {
    ScriptedEchoClient answering;
    answering.answerLater = true;
    DeviceCheck quick(answering, {}, answering.clock());
    ASSERT_TRUE(quick.Send_Ping("192.168.2.205"));
    EXPECT_EQ(answering.requests, QByteArrayList({"192.168.2.205", "192.168.2.205"}))
        << "each request carries the address text";
    EXPECT_LT(answering.now, 100);

    ScriptedEchoClient silent;
    DeviceCheck slow(silent, {}, silent.clock());
    ASSERT_FALSE(slow.Send_Ping("192.168.2.205"));
    // Attempts of a little over 400 ms each until more than 5000 ms have passed.
    EXPECT_EQ(silent.requests.size(), 13);
    EXPECT_GT(silent.now, 5000);
    EXPECT_LT(silent.now, 5500);
}

TEST(DeviceCheck, AClientThatCannotStartEndsTheCheckWithoutAStatus) {
    struct Case {
        EchoClient::Ready ready;
        int message;
        const char* words;
    };
    const Case cases[] = {
        {EchoClient::Ready::HostUnusable, 1237, "Error!!! Check the Ip Address"},
        {EchoClient::Ready::NotPermitted, 1175, "Operation not permitted"},
    };
    for (const Case& entry : cases) {
        ScriptedEchoClient client;
        client.ready = entry.ready;
        DeviceCheck check(client, {}, client.clock());
        EXPECT_FALSE(check.Send_Ping("192.168..205"));
        EXPECT_EQ(check.ping_res(), 0);
        EXPECT_TRUE(client.requests.isEmpty());
        ScriptedMessenger messenger;
        check.showFailure(messenger);
        ASSERT_EQ(messenger.textIndices(), std::vector<int>{entry.message});
        EXPECT_EQ(messenger.shown[0].kind, ScriptedMessenger::Kind::Error);
        EXPECT_TRUE(messenger.shown[0].message.render().contains(entry.words));
    }
}

}  // namespace
}  // namespace tessellor::update

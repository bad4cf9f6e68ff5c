// Peers that end the connection their own way: one that ends only its sending still
// gets what the client sends afterwards, one that resets it never leaves the client
// hanging, and one that stops reading cannot hold up Stop beyond the send time-out.
#include "SocketClientFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <future>

#include "socket/ConnectionInfo.h"
#include "socket/WorkerThread.h"

namespace {

using namespace testing_support;

// Waits until the send worker has taken every queued record and the connection is
// marked broken; false when that did not happen within 30 s.
bool AwaitDiscarded(const CSocketMain& client) {
    for (int i = 0; i < 300; ++i) {
        if (client.sendQueue.Count() == 0 && client.connection->sock.load() == INVALID_SOCKET) return true;
        Sleep(100);
    }
    return false;
}

// Waits until the send worker stops taking records while some are still queued: it is
// then held in a send. The worker takes one record every 100 ms while sends go through.
bool AwaitSendHeld(const CSocketMain& client) {
    for (int i = 0; i < 30; ++i) {
        const int32_t before = client.sendQueue.Count();
        Sleep(1000);
        if (before > 0 && client.sendQueue.Count() == before) return true;
    }
    return false;
}

TEST_F(SocketClientTest, PeerThatEndsOnlyItsSendingStillReceivesLaterMessages) {
    ASSERT_NO_FATAL_FAILURE(StartClient());
    ASSERT_TRUE(server.Send(Frame(3, "last")));
    server.ShutdownSend();
    ExpectMessage(ReceiveWithin(*client), 3, "last", "the frame before the end of the stream");
    ExpectNothingStored(ReceiveWithin(*client), "a receiver after the end of the stream");

    const std::string messages[] = {"one", "two", Pattern(40970, 6)};
    std::string expected;
    for (const std::string& message : messages) {
        EXPECT_EQ(1, client->SendMsg(static_cast<int>(message.size()), message.data()));
        expected += message;
    }
    const std::string got = server.Receive(expected.size());
    EXPECT_EQ(expected.size(), got.size()) << "the client stopped sending when the peer ended its own";
    EXPECT_TRUE(expected == got) << "the bytes on the wire differ";
    ExpectNothingStored(ReceiveWithin(*client, 1000), "a receiver after the sends");
    client->Stop();
    EXPECT_TRUE(server.SeesEnd()) << "Stop left the half-closed connection open";
}

TEST_F(SocketClientTest, PeerResetReleasesReceiversAndLaterSendsAreDiscarded) {
    ASSERT_NO_FATAL_FAILURE(StartClient());
    auto waiting = std::async(std::launch::async, [this] { return ReceiveWithin(*client, 10000); });
    ASSERT_TRUE(AwaitReceivers(*client, 1));
    server.ResetClient();
    ExpectNothingStored(waiting.get(), "a receiver waiting when the peer reset");

    for (const char* message : {"one", "two", "three"}) EXPECT_EQ(1, client->SendMsg(3, message));
    EXPECT_TRUE(AwaitDiscarded(*client)) << "the send worker stopped taking records, " << client->sendQueue.Count()
                                         << " still queued";
    ExpectNothingStored(ReceiveWithin(*client, 1000), "a receiver after the reset");
    const unsigned sendThread = client->sendWorker->threadId;
    const unsigned recvThread = client->recvWorker->threadId;
    client->Stop();
    EXPECT_FALSE(ThreadRuns(sendThread)) << "the send worker runs on";
    EXPECT_FALSE(ThreadRuns(recvThread)) << "the receive worker runs on";
}

TEST(PeerEnd, StopReturnsWhileASendIsHeldByAPeerThatNeverReads) {
    LoopbackServer deaf(4096);
    CSocketMain client;
    ASSERT_NO_FATAL_FAILURE(ConnectToServer(client, deaf));
    const std::string large = Pattern(40970, 7);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(1, client.SendMsg(static_cast<int>(large.size()), large.data()));
    ASSERT_TRUE(AwaitSendHeld(client)) << "the peer's buffers never filled; " << client.sendQueue.Count()
                                       << " records still queued";

    const unsigned sendThread = client.sendWorker->threadId;
    const DWORD started = GetTickCount();
    client.Stop();
    std::printf("Stop returned after %lu ms with a send held\n", static_cast<unsigned long>(GetTickCount() - started));
    EXPECT_FALSE(ThreadRuns(sendThread)) << "the send worker runs on";
    EXPECT_EQ(nullptr, client.connection);
    EXPECT_GT(client.sendQueue.Count(), 0) << "queued records stay across Stop";
}

}  // namespace

// The messaging client against a loopback server of the test's own, with real Winsock:
// bytes in and out, frames that are dropped or skipped, peers that go away, the send
// queue's bound, failed starts, copies, and stopping or destroying a busy client.
#include "SocketClientFixture.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include <climits>
#include <cstring>
#include <future>
#include <vector>

#include "socket/ConnectionInfo.h"
#include "socket/WorkerThread.h"

namespace {

using namespace testing_support;

// The three frames arrive in a single send, so the client must split them itself; the zero bytes
// in the second body show bodies are handed over as raw bytes rather than as text, and the third
// uses 40968 body bytes, which the label gives as a total length of 40976.
TEST_F(SocketClientTest, IncomingFramesReachRecvMsgByteForByte) {
    ASSERT_NO_FATAL_FAILURE(StartClient());
    const std::string largest = Pattern(40968, 3);
    const std::string withZeros("\x00\xff\x00\x01", 4);
    ASSERT_TRUE(server.Send(Frame(7, "abc") + Frame(0xfffe, withZeros, 0xffff, 0) + Frame(1, largest)));
    ExpectMessage(ReceiveWithin(*client), 7, "abc", "type 7, abc");
    ExpectMessage(ReceiveWithin(*client), 0xfffe, withZeros, "body with zero bytes, type 0xfffe");
    ExpectMessage(ReceiveWithin(*client), 1, largest, "largest body (total length 40976)");
}

struct DroppedCase {
    const char* name;
    std::string before;   // what the server sends ahead of a normal frame
    int releases;         // RecvMsg calls that return 0 before the normal frame arrives
};

// A dropped frame must leave the stream aligned on the next header, so every case ends with the
// same "next" frame. Only the type-0 frame with a body costs a RecvMsg call that returns 0; the
// other dropped or oversized frames are passed over without waking a caller.
TEST_F(SocketClientTest, DroppedAndSkippedFramesKeepTheStreamInStep) {
    const std::vector<DroppedCase> cases = {
        {"total length 8", FrameWithTotal(5, 8, ""), 0},
        {"total length 3 (header only)", FrameWithTotal(5, 3, ""), 0},
        {"type 0 with a body", Frame(0, "zzz"), 1},
        {"oversized: total 40977", FrameWithTotal(5, 40977, Pattern(40969, 1)), 0},
        {"oversized: total 65535", FrameWithTotal(5, 65535, Pattern(65527, 2)), 0},
    };
    // Each case gets its own server and client, so a stream left out of step by one case cannot
    // hide or cause a failure in the next.
    for (const DroppedCase& c : cases) {
        LoopbackServer peer;
        CSocketMain receiver;
        // ASSERT_NO_FATAL_FAILURE is needed because a fatal failure inside a helper only returns
        // from the helper; without it the loop would go on with an unconnected client.
        ASSERT_NO_FATAL_FAILURE(ConnectToServer(receiver, peer)) << c.name;
        ASSERT_TRUE(peer.Send(c.before + Frame(9, "next"))) << c.name;
        for (int i = 0; i < c.releases; ++i) ExpectNothingStored(ReceiveWithin(receiver), c.name);
        ExpectMessage(ReceiveWithin(receiver), 9, "next", c.name);
    }
}

struct ClosingCase {
    const char* name;
    std::string sentBeforeClose;
};

// A broken connection releases RecvMsg callers: they return 0 and store nothing.
TEST_F(SocketClientTest, PeerClosingMidFrameReleasesTheReceiverWithNothingStored) {
    // The cut frames stop short of their announced length, and the oversized one announces 50000
    // bytes but sends only 1000, so the receive worker is closed while still skipping.
    const std::vector<ClosingCase> cases = {
        {"closed at once", ""},
        {"closed mid-header", Frame(7, "abc").substr(0, 5)},
        {"closed mid-body", Frame(7, "abcdef").substr(0, 11)},
        {"closed mid-skip of an oversized body", FrameWithTotal(5, 50000, Pattern(1000, 4))},
    };
    for (const ClosingCase& c : cases) {
        LoopbackServer peer;
        CSocketMain receiver;
        ASSERT_NO_FATAL_FAILURE(ConnectToServer(receiver, peer)) << c.name;
        ASSERT_TRUE(peer.Send(c.sentBeforeClose)) << c.name;
        peer.CloseClient();
        ExpectNothingStored(ReceiveWithin(receiver), c.name);
        // The closed state persists: a call made after the first release must also come back with
        // nothing rather than block on the dead connection.
        ExpectNothingStored(ReceiveWithin(receiver, 1000), std::string(c.name) + ", a later call");
    }
}

// The close comes right after both frames, so frames already received must still be delivered
// ahead of the end-of-stream result.
TEST_F(SocketClientTest, FramesBeforeThePeerClosesAreStillDelivered) {
    ASSERT_NO_FATAL_FAILURE(StartClient());
    ASSERT_TRUE(server.Send(Frame(3, "one") + Frame(4, "two")));
    server.CloseClient();
    ExpectMessage(ReceiveWithin(*client), 3, "one", "first frame");
    ExpectMessage(ReceiveWithin(*client), 4, "two", "second frame");
    ExpectNothingStored(ReceiveWithin(*client), "after the end of the stream");
}

// SendMsg writes the caller's bytes as they are, with no header, so the server must see exactly
// the concatenated payloads and nothing more.
TEST_F(SocketClientTest, OutgoingMessagesGoOutUnchangedWithNoFraming) {
    ASSERT_NO_FATAL_FAILURE(StartClient());
    const std::string binary("\x00\x01\x00\x02", 4);
    const std::string largest = Pattern(40970, 5);
    ASSERT_EQ(1, client->SendMsg(static_cast<int>(binary.size()), binary.data()));
    // A size of 0 is accepted and returns 1 but puts nothing on the wire, which is why "ignored"
    // is absent from the expected bytes.
    ASSERT_EQ(1, client->SendMsg(0, "ignored"));
    ASSERT_EQ(1, client->SendMsg(static_cast<int>(largest.size()), largest.data()));
    ASSERT_EQ(1, client->SendMsg(3, "xyz"));
    const std::string expected = binary + largest + "xyz";
    const std::string got = server.Receive(expected.size());
    EXPECT_EQ(expected.size(), got.size());
    EXPECT_TRUE(expected == got) << "the bytes on the wire differ";
    EXPECT_EQ("", server.Receive(1, 400)) << "more bytes than were sent";
}

// Init neither connects nor validates: a null host becomes an empty string, and with no connection
// both worker bodies return 0 at once.
TEST(CSocketMain, InitOnlyStoresHostAndPortAndIdleWorkerBodiesReturnAtOnce) {
    CSocketMain client;
    EXPECT_EQ(1, client.Init(L"example.org", 8080));
    EXPECT_EQ(L"example.org", client.host);
    EXPECT_EQ(8080u, client.port);
    EXPECT_EQ(1, client.Init(nullptr, 5));
    EXPECT_EQ(L"", client.host) << "a null host text";
    EXPECT_EQ(5u, client.port);
    EXPECT_EQ(INVALID_SOCKET, client.socketHandle.load());
    EXPECT_EQ(nullptr, client.connection);
    EXPECT_EQ(0, client.RunSendThread()) << "no connection: the send worker's body ends at once";
    EXPECT_EQ(0, client.RunRecvThread()) << "no connection: the receive worker's body ends at once";
}

struct SendCase {
    const char* name;
    int size;
    bool nullData;
    int expected;
};

// The accepted range is 0 to 40970 bytes with non-null data. 65536 is refused although its low 16
// bits are 0, so the size is checked as a full int and not truncated to 16 bits first. Every
// refusal returns 0 and queues nothing.
TEST(CSocketMain, SendMsgRefusesWhatARecordCannotHoldAndQueuesNothing) {
    static const std::string data(40971, 'd');
    const std::vector<SendCase> cases = {
        {"size -1", -1, false, 0},
        {"size INT_MIN", INT_MIN, false, 0},
        {"size 40971", 40971, false, 0},
        {"size 65536 (low 16 bits 0)", 65536, false, 0},
        {"null data", 5, true, 0},
        {"size 0", 0, false, 1},
        {"size 40970", 40970, false, 1},
    };
    for (const SendCase& c : cases) {
        // A fresh client per case keeps the queue count from carrying over between cases.
        auto client = std::make_unique<CSocketMain>();
        const int result = client->SendMsg(c.size, c.nullData ? nullptr : data.data());
        EXPECT_EQ(c.expected, result) << "case " << c.name;
        EXPECT_EQ(c.expected, client->sendQueue.Count()) << "case " << c.name << ": records queued";
    }
}

// Before Start the queue holds at most 512 records; the 513th call still returns 1 but its record
// is dropped. Taking 509 records in FIFO order leaves exactly 509, 510 and 511 for the workers to
// send.
TEST_F(SocketClientTest, SendQueueHolds512RecordsBeforeStartAndSendsThemAfterwards) {
    for (uint32_t i = 0; i < 513; ++i) {
        // The 513th call is expected to return 1 as well, so the drop is silent to the caller.
        ASSERT_EQ(1, client->SendMsg(sizeof i, reinterpret_cast<const char*>(&i))) << "message " << i;
    }
    EXPECT_EQ(512, client->sendQueue.Count()) << "the 513th message was not dropped";
    auto record = std::make_unique<MsgRecord>();
    for (uint32_t i = 0; i < 509; ++i) {
        ASSERT_TRUE(client->sendQueue.Take(*record));
        ASSERT_EQ(0, std::memcmp(record->data, &i, sizeof i)) << "record " << i << " out of order";
    }
    ASSERT_NO_FATAL_FAILURE(StartClient());
    const uint32_t lastThree[] = {509, 510, 511};
    const std::string got = server.Receive(sizeof lastThree);
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(lastThree), sizeof lastThree) == got)
        << "got " << got.size() << " bytes, expected records 509, 510, 511";
    EXPECT_EQ("", server.Receive(1, 400)) << "the dropped 513th message was sent";
}

// A failed Start leaves no socket and no workers but keeps the connection record; only Stop
// removes it, and Stop also resets host to empty and port to 0.
TEST(CSocketMain, StartAgainstAClosedPortFailsAndStopReleasesTheConnection) {
    LoopbackServer winsock;  // keeps Winsock started for finding a free port
    CSocketMain client;
    ASSERT_EQ(1, client.Init(L"127.0.0.1", ClosedLoopbackPort()));
    EXPECT_EQ(0, client.Start());
    EXPECT_EQ(INVALID_SOCKET, client.socketHandle.load());
    EXPECT_EQ(nullptr, client.sendWorker);
    EXPECT_EQ(nullptr, client.recvWorker);
    ASSERT_NE(nullptr, client.connection) << "a failed start keeps the connection record for Stop";
    EXPECT_EQ(INVALID_SOCKET, client.connection->sock.load());
    client.Stop();
    EXPECT_EQ(nullptr, client.connection);
    EXPECT_EQ(L"", client.host);
    EXPECT_EQ(0u, client.port);
}

// A second Start while the workers run returns 0 and must not disturb them: the following frame
// still arrives. After Stop the server sees the connection end, and a new start works both ways.
TEST_F(SocketClientTest, StartWhileRunningIsRefusedAndRestartAfterStopWorks) {
    ASSERT_NO_FATAL_FAILURE(StartClient());
    EXPECT_EQ(0, client->Start()) << "a second start while the workers run";
    ASSERT_TRUE(server.Send(Frame(2, "still")));
    ExpectMessage(ReceiveWithin(*client), 2, "still", "after the refused start");
    client->Stop();
    EXPECT_TRUE(server.SeesEnd()) << "Stop left the connection open";
    ASSERT_NO_FATAL_FAILURE(StartClient());
    ASSERT_TRUE(server.Send(Frame(3, "again")));
    ExpectMessage(ReceiveWithin(*client), 3, "again", "after restarting");
    ASSERT_EQ(1, client->SendMsg(2, "ok"));
    EXPECT_EQ("ok", server.Receive(2));
}

// Copy construction and assignment carry over only host and port; the queues, socket, workers and
// connection are not shared with the copy.
TEST_F(SocketClientTest, CopiesTakeHostAndPortOnly) {
    ASSERT_EQ(1, client->SendMsg(3, "one"));
    ASSERT_NO_FATAL_FAILURE(StartClient());
    {
        const CSocketMain copy(*client);
        EXPECT_EQ(L"127.0.0.1", copy.host);
        EXPECT_EQ(server.port(), copy.port);
        EXPECT_EQ(INVALID_SOCKET, copy.socketHandle.load());
        EXPECT_EQ(nullptr, copy.sendWorker);
        EXPECT_EQ(nullptr, copy.recvWorker);
        EXPECT_EQ(nullptr, copy.connection);
        EXPECT_EQ(0, copy.sendQueue.Count() + copy.recvQueue.Count());

        CSocketMain assigned;
        ASSERT_EQ(1, assigned.SendMsg(3, "own"));
        // Assignment keeps the target's own queue, so its one record is still counted after taking
        // the original's host and port.
        assigned = *client;
        EXPECT_EQ(L"127.0.0.1", assigned.host);
        EXPECT_EQ(server.port(), assigned.port);
        EXPECT_EQ(INVALID_SOCKET, assigned.socketHandle.load());
        EXPECT_EQ(nullptr, assigned.connection);
        EXPECT_EQ(1, assigned.sendQueue.Count()) << "assignment replaced the target's own queue";
    }
    // Destroying the copies left the original's connection and workers alone.
    EXPECT_EQ("one", server.Receive(3)) << "the original's queued message";
    ASSERT_TRUE(server.Send(Frame(6, "alive")));
    ExpectMessage(ReceiveWithin(*client), 6, "alive", "the original after its copies were destroyed");
    ASSERT_EQ(1, client->SendMsg(4, "back"));
    EXPECT_EQ("back", server.Receive(4));
}

// A started client with a caller blocked in RecvMsg and a full send queue.
struct BusyClient {
    // Held through a pointer so the destruction test can destroy the client while another thread
    // is still inside RecvMsg.
    std::unique_ptr<CSocketMain> client = std::make_unique<CSocketMain>();
    unsigned sendThread = 0;
    unsigned recvThread = 0;
};

// The queue is filled to its 512-record bound before connecting, so the send worker is busy when
// Stop or destruction arrives. Thread ids can only be read after the connection, once the workers
// exist.
void StartBusy(BusyClient& busy, LoopbackServer& server) {
    for (uint32_t i = 0; i < 512; ++i) busy.client->SendMsg(sizeof i, reinterpret_cast<const char*>(&i));
    ASSERT_NO_FATAL_FAILURE(ConnectToServer(*busy.client, server));
    busy.sendThread = busy.client->sendWorker->threadId;
    busy.recvThread = busy.client->recvWorker->threadId;
}

// Ten rounds of start, block a receiver, and Stop must leave the process with as many threads as
// before. AwaitReceivers makes sure the caller is actually blocked before Stop, and queued records
// are expected to survive Stop.
TEST(CSocketMainShutdown, StopReleasesABlockedReceiverAndEndsBothWorkers) {
    LoopbackServer server;
    const int threadsBefore = ThreadsInProcess();
    for (int round = 0; round < 10; ++round) {
        BusyClient busy;
        StartBusy(busy, server);
        auto waiting = std::async(std::launch::async, [&busy] { return ReceiveWithin(*busy.client, 10000); });
        ASSERT_TRUE(AwaitReceivers(*busy.client, 1)) << "round " << round;
        busy.client->Stop();
        ExpectNothingStored(waiting.get(), "round " + std::to_string(round));
        EXPECT_FALSE(ThreadRuns(busy.sendThread)) << "round " << round << ": the send worker runs on";
        EXPECT_FALSE(ThreadRuns(busy.recvThread)) << "round " << round << ": the receive worker runs on";
        EXPECT_EQ(nullptr, busy.client->connection) << "round " << round;
        EXPECT_GT(busy.client->sendQueue.Count(), 0) << "round " << round << ": queued records stay across Stop";
        EXPECT_TRUE(server.SeesEnd()) << "round " << round << ": the connection stayed open";
        ExpectNothingStored(ReceiveWithin(*busy.client, 1000), "round " + std::to_string(round) + ", after Stop");
    }
    EXPECT_EQ(threadsBefore, ThreadsInProcess()) << "threads were left behind";
}

// GetProcessMemoryInfo takes the base structure type, so the extended one is passed through a cast
// with cb set to its full size; PrivateUsage is the process's committed private memory.
size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    return counters.PrivateUsage;
}

// Destroying the client with a receiver blocked must release that receiver, end both workers,
// close the connection and free the queued records.
TEST(CSocketMainShutdown, DestructionReleasesABlockedReceiverWorkersAndRecords) {
    LoopbackServer server;
    const int threadsBefore = ThreadsInProcess();
    size_t bytesAfterFirstRound = 0;
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        BusyClient busy;
        StartBusy(busy, server);
        CSocketMain& client = *busy.client;
        auto waiting = std::async(std::launch::async, [&client] {
            Received received;
            std::string area(16, '#');
            // The area is filled with '#' before the call, so the first 16 bytes kept afterwards
            // show whether RecvMsg wrote anything.
            area.resize(40968, '#');
            received.result = client.RecvMsg(&received.type, &received.size, &area[0]);
            received.data = area.substr(0, 16);
            return received;
        });
        ASSERT_TRUE(AwaitReceivers(client, 1)) << "round " << round;
        busy.client.reset();
        ASSERT_EQ(std::future_status::ready, waiting.wait_for(std::chrono::seconds(10)))
            << "round " << round << ": destruction left the receiver waiting";
        ExpectNothingStored(waiting.get(), "round " + std::to_string(round));
        EXPECT_FALSE(ThreadRuns(busy.sendThread)) << "round " << round;
        EXPECT_FALSE(ThreadRuns(busy.recvThread)) << "round " << round;
        EXPECT_TRUE(server.SeesEnd()) << "round " << round;
        // The baseline is taken after round 0, so one-time allocations do not count. A leak of the
        // roughly 20 MB queued per round would add about 9 × 20 = 180 MB over the later rounds,
        // far above the 60 MB bound.
        if (round == 0) bytesAfterFirstRound = PrivateBytes();
    }
    EXPECT_EQ(threadsBefore, ThreadsInProcess()) << "threads were left behind";
    // Each round leaves about 500 records of 40976 bytes (20 MB) queued for destruction.
    const size_t growth = PrivateBytes() - std::min(PrivateBytes(), bytesAfterFirstRound);
    // The std::min term gives a growth of 0 when memory has fallen below the baseline, so the
    // unsigned subtraction cannot wrap.
    EXPECT_LT(growth, size_t{60} << 20) << "private bytes grew by " << growth << " over " << kRounds - 1 << " rounds";
}

}  // namespace

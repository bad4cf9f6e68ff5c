/*
 * Implements the socket tests' helpers: building server frames with an 8-byte big-endian header,
 * making byte patterns, running RecvMsg on its own thread against a deadline, polling how many
 * callers wait in the receive queue, checking whether threads still run, and asserting what a
 * RecvMsg call stored. ReceiveWithin fills its receive area with '#' beforehand, so
 * ExpectNothingStored can tell untouched memory by comparing the first 16 bytes with sixteen '#'.
 * When the deadline passes, ReceiveWithin calls Stop on the client and then waits for the blocked
 * call to return, so no call outlives the helper. ConnectToServer has to succeed before any send
 * or receive, and the fixture's StartClient applies it to the fixture's own client and server.
 */
#include <gtest/gtest.h>

#include "SocketClientFixture.h"

#include <tlhelp32.h>

#include <future>

#include "win/Handles.h"

namespace testing_support {

namespace {

constexpr char kUntouchedByte = '#';
constexpr size_t kReceiveArea = 40968;

// The high byte goes first, so 0x0102 is sent as bytes 0x01 then 0x02.
void AppendBig16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xff));
}

}  // namespace

// The first two words are fixed at 1 and 2 and the total is written as given, so a test can send a
// length that disagrees with the body.
std::string FrameWithTotal(uint16_t type, uint16_t total, const std::string& body) {
    std::string frame;
    AppendBig16(frame, 1);
    AppendBig16(frame, 2);
    AppendBig16(frame, type);
    AppendBig16(frame, total);
    return frame + body;
}

std::string Frame(uint16_t type, const std::string& body, uint16_t first, uint16_t second) {
    std::string frame;
    AppendBig16(frame, first);
    AppendBig16(frame, second);
    AppendBig16(frame, type);
    // The total counts the 8 header bytes plus the body, so "late" gives 12; the cast keeps only
    // the low 16 bits.
    AppendBig16(frame, static_cast<uint16_t>(8 + body.size()));
    return frame + body;
}

std::string Pattern(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    // 251 is prime and 7 does not divide it, so each run of 251 consecutive bytes holds every
    // value from 0 to 250 once, zero among them.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + seed) % 251);
    return bytes;
}

Received ReceiveWithin(CSocketMain& client, unsigned timeoutMs) {
    auto call = std::async(std::launch::async, [&client] {
        Received received;
        std::string area(kReceiveArea, kUntouchedByte);
        // type and size start at the sentinel values from Received, and the area at '#', so
        // anything RecvMsg writes shows.
        received.result = client.RecvMsg(&received.type, &received.size, &area[0]);
        // On success exactly `size` bytes are kept; otherwise the first 16, for comparison with
        // sixteen '#'.
        received.data = received.result == 1 ? area.substr(0, received.size) : area.substr(0, 16);
        return received;
    });
    if (call.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready) return call.get();
    // Stop is what makes a blocked RecvMsg return here; get() then waits for it, and timedOut
    // marks that the deadline passed.
    client.Stop();
    Received received = call.get();
    received.timedOut = true;
    return received;
}

bool AwaitReceivers(const CSocketMain& client, int count) {
    // The same 5000 × 1 ms polling as the queue test's, applied to the client's receive queue.
    for (int i = 0; i < 5000 && client.recvQueue.takers.load() != count; ++i) Sleep(1);
    return client.recvQueue.takers.load() == count;
}

bool ThreadRuns(unsigned threadId) {
    // Opened with SYNCHRONIZE only; when the open fails, for example because the id no longer
    // names a thread, the thread counts as not running.
    win::UniqueHandle thread(OpenThread(SYNCHRONIZE, FALSE, threadId));
    // A zero-time wait times out only while the thread is alive; an ended thread is signalled.
    return thread && WaitForSingleObject(thread.get(), 0) == WAIT_TIMEOUT;
}

int ThreadsInProcess() {
    // The snapshot lists the threads of every process, so the loop counts only those owned by this
    // one.
    win::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    }
    return count;
}

void ExpectNothingStored(const Received& received, const std::string& row) {
    EXPECT_FALSE(received.timedOut) << row << ": RecvMsg was still waiting";
    EXPECT_EQ(0, received.result) << row;
    EXPECT_EQ(kUntouchedType, received.type) << row << ": a type was stored";
    EXPECT_EQ(kUntouchedSize, received.size) << row << ": a size was stored";
    EXPECT_EQ(std::string(16, kUntouchedByte), received.data) << row << ": bytes were stored";
}

void ExpectMessage(const Received& received, uint32_t type, const std::string& body, const std::string& row) {
    EXPECT_FALSE(received.timedOut) << row << ": nothing arrived";
    EXPECT_EQ(1, received.result) << row;
    EXPECT_EQ(type, received.type) << row;
    EXPECT_EQ(body.size(), received.size) << row;
    EXPECT_TRUE(body == received.data) << row << ": the body differs";
}

void ConnectToServer(CSocketMain& client, LoopbackServer& server) {
    // An ASSERT inside a void helper returns only from the helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(1, client.Init(L"127.0.0.1", server.port()));
    ASSERT_EQ(1, client.Start()) << "could not connect to the loopback server";
    ASSERT_TRUE(server.Accept()) << "the server saw no client";
}

void SocketClientTest::StartClient() { ConnectToServer(*client, server); }

}  // namespace testing_support

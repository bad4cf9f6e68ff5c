// Helpers for driving a messaging client against a loopback server of the test's own:
// frame building, receiving with a deadline, and checks that the workers really ended.
#pragma once

#include <winsock2.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "LoopbackServer.h"
#include "socket/CSocketMain.h"

namespace testing_support {

// A frame as a server sends it: two ignored words, type, total length, body.
std::string Frame(uint16_t type, const std::string& body, uint16_t first = 1, uint16_t second = 2);
// A header whose total length is given as is, followed by `body`.
std::string FrameWithTotal(uint16_t type, uint16_t total, const std::string& body);
// `size` bytes of a pattern that has zero bytes in it.
std::string Pattern(size_t size, unsigned seed);

constexpr uint32_t kUntouchedType = 0xdeadbeef;
constexpr uint16_t kUntouchedSize = 0xbeef;

struct Received {
    int result = -1;
    uint32_t type = kUntouchedType;
    uint16_t size = kUntouchedSize;
    std::string data;        // the `size` bytes stored, or the area's start when nothing was stored
    bool timedOut = false;   // RecvMsg had not returned by the deadline (the client was stopped)
};

// A RecvMsg call that returned 0 and stored nothing.
void ExpectNothingStored(const Received& received, const std::string& row);
// A RecvMsg call that returned this message.
void ExpectMessage(const Received& received, uint32_t type, const std::string& body, const std::string& row);

// Calls RecvMsg on another thread; stops the client when it has not returned in time.
Received ReceiveWithin(CSocketMain& client, unsigned timeoutMs = 5000);
// Waits until `count` callers wait inside RecvMsg.
bool AwaitReceivers(const CSocketMain& client, int count);
// Whether a thread of this process with that id still runs.
bool ThreadRuns(unsigned threadId);
int ThreadsInProcess();

// Connects `client` to `server`: Init, Start and the server's Accept all succeed.
void ConnectToServer(CSocketMain& client, LoopbackServer& server);

// A client connected to its own loopback server.
class SocketClientTest : public ::testing::Test {
protected:
    void StartClient();

    LoopbackServer server;
    std::unique_ptr<CSocketMain> client = std::make_unique<CSocketMain>();
};

}  // namespace testing_support

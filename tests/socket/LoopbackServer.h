// A test server on 127.0.0.1 with a port of its own: accepts one client at a time and
// sends or receives raw bytes on it.
#pragma once

#include <winsock2.h>

#include <string>

#include "win/UniqueSocket.h"

namespace testing_support {

class LoopbackServer {
public:
    // A receive buffer size other than 0 is set on every accepted client, so that a
    // client's sends soon fill it when the server does not read.
    explicit LoopbackServer(int receiveBufferBytes = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    unsigned short port() const { return port_; }
    // Waits up to 5 s for the next client; false when none came.
    bool Accept();
    bool Send(const std::string& bytes);
    // Receives exactly `count` bytes, waiting up to `timeoutMs` between arrivals; what
    // came before the wait ended.
    std::string Receive(size_t count, unsigned timeoutMs = 5000);
    // Reads past whatever the client still sends; true when the connection then ends
    // (end of stream) with no pause longer than `timeoutMs`.
    bool SeesEnd(unsigned timeoutMs = 5000);
    void CloseClient();
    // Ends only the server's sending: the client sees the end of the stream, and the
    // server still receives.
    void ShutdownSend();
    // Closes the client with a reset instead of an orderly end (no lingering).
    void ResetClient();

private:
    bool started_ = false;
    win::UniqueSocket listener_;
    win::UniqueSocket client_;
    unsigned short port_ = 0;
};

// A loopback port on which nothing listens (bound once to find it, then closed).
unsigned short ClosedLoopbackPort();

}  // namespace testing_support

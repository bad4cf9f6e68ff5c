// The connection record: the server's address and port and the socket the workers use.
// Creating it starts Winsock 2.2; destroying it releases Winsock again.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <cstdint>

// Socket options set on every connection, and how long a connection attempt may take.
constexpr int kSocketBufferBytes = 65536;
constexpr DWORD kSendTimeoutMs = 10000;
constexpr DWORD kReceiveTimeoutMs = 10000;
constexpr long kConnectTimeoutSeconds = 5;

struct ConnectionInfo {
    ConnectionInfo();
    ~ConnectionInfo();
    ConnectionInfo(const ConnectionInfo&) = delete;
    ConnectionInfo& operator=(const ConnectionInfo&) = delete;

    // The workers stop using the socket and the peer sees the connection end; closing
    // the socket is left to its owner, once no worker can touch it.
    void MarkBroken();
    // No more bytes can come (the peer ended its sending, or the connection failed):
    // the receive worker reads no more, while sends go on until one of them fails.
    void EndReceiving();
    // Whether the receive worker may still read from the socket.
    bool CanReceive() const;

    uint32_t address = 0;  // IPv4, network byte order
    uint32_t port = 0;     // low 16 bits used
    std::atomic<SOCKET> sock{INVALID_SOCKET};
    std::atomic<bool> receiveEnded{false};
    bool winsockStarted = false;
};

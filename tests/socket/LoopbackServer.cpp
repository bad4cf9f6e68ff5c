#include "LoopbackServer.h"

#include <algorithm>

namespace testing_support {

namespace {

// Port 0 lets bind pick a free port, which BoundPort then reads back.
sockaddr_in Loopback(unsigned short port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// getsockname reports the port that bind actually chose; the value comes back in network order, so
// it is converted to host order.
unsigned short BoundPort(SOCKET s) {
    sockaddr_in address{};
    int size = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

// The millisecond timeout is split for timeval: 5000 gives 5 s and 0 µs, and 1500 gives 1 s and
// 500000 µs. Winsock ignores select's first argument, so 0 is passed.
bool Readable(SOCKET s, unsigned timeoutMs) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval limit{static_cast<long>(timeoutMs / 1000), static_cast<long>(timeoutMs % 1000) * 1000};
    return select(0, &set, nullptr, nullptr, &limit) > 0;
}

}  // namespace

LoopbackServer::LoopbackServer(int receiveBufferBytes) {
    WSADATA data;
    // Cleanup runs in the destructor only when startup succeeded, so the two calls stay paired.
    started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    listener_.reset(socket(AF_INET, SOCK_STREAM, 0));
    // Set before listening, so that accepted clients take it over from the start.
    if (receiveBufferBytes != 0) {
        setsockopt(listener_.get(), SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&receiveBufferBytes),
                   sizeof receiveBufferBytes);
    }
    const sockaddr_in address = Loopback(0);
    bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // A backlog of 4 lets a few clients wait while Accept serves one at a time.
    listen(listener_.get(), 4);
    port_ = BoundPort(listener_.get());
}

LoopbackServer::~LoopbackServer() {
    // Sockets are closed before WSACleanup, while Winsock is still started.
    client_.reset();
    listener_.reset();
    if (started_) WSACleanup();
}

bool LoopbackServer::Accept() {
    // Without this wait, accept would block for good when no client comes.
    if (!Readable(listener_.get(), 5000)) return false;
    client_.reset(accept(listener_.get(), nullptr, nullptr));
    return client_.valid();
}

bool LoopbackServer::Send(const std::string& bytes) {
    // send may take only part of the bytes, so the loop resumes at the first unsent byte until all
    // are gone or a send fails.
    for (size_t sent = 0; sent < bytes.size();) {
        const int result = send(client_.get(), bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (result <= 0) return false;
        sent += static_cast<size_t>(result);
    }
    return true;
}

std::string LoopbackServer::Receive(size_t count, unsigned timeoutMs) {
    std::string bytes;
    char chunk[65536];
    // Stops early when a wait times out or the peer ends or fails, so the result can be shorter
    // than count. Each recv asks for no more than is still missing, in chunks of at most 64 KB.
    while (bytes.size() < count && Readable(client_.get(), timeoutMs)) {
        const int wanted = static_cast<int>(std::min(count - bytes.size(), sizeof chunk));
        const int result = recv(client_.get(), chunk, wanted, 0);
        if (result <= 0) break;
        bytes.append(chunk, static_cast<size_t>(result));
    }
    return bytes;
}

bool LoopbackServer::SeesEnd(unsigned timeoutMs) {
    char chunk[4096];
    while (Readable(client_.get(), timeoutMs)) {
        // recv returns 0 at an orderly end and a negative value after a reset, and both count as
        // the end. Data that still arrives is read and dropped.
        if (recv(client_.get(), chunk, sizeof chunk, 0) <= 0) return true;
    }
    return false;
}

void LoopbackServer::CloseClient() { client_.reset(); }

void LoopbackServer::ShutdownSend() { shutdown(client_.get(), SD_SEND); }

void LoopbackServer::ResetClient() {
    const linger abort{1, 0};
    // Lingering on with a zero timeout makes the close abort the connection with a reset.
    setsockopt(client_.get(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort);
    client_.reset();
}

unsigned short ClosedLoopbackPort() {
    // The probe socket is closed when it leaves scope, so the port it was given has no listener.
    win::UniqueSocket probe(socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address = Loopback(0);
    bind(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return BoundPort(probe.get());
}

}  // namespace testing_support

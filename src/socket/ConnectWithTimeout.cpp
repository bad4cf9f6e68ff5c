/*
 * Connects a connection record's socket with a bounded wait. Options are set first, then the
 * socket is made non-blocking so connect returns at once, and select waits for the outcome. The
 * socket is switched back to blocking only once the connection is made. Any failure leaves the
 * socket for its owner to close.
 */
#include "socket/ConnectWithTimeout.h"

namespace {

template <class T>
void SetOption(SOCKET s, int option, T value) {
    ::setsockopt(s, SOL_SOCKET, option, reinterpret_cast<const char*>(&value), sizeof value);
}

// Buffer sizes and time-outs are wishes; only keep-alive has to be granted.
bool SetConnectionOptions(SOCKET s) {
    SetOption(s, SO_RCVBUF, kSocketBufferBytes);
    SetOption(s, SO_SNDBUF, kSocketBufferBytes);
    SetOption(s, SO_SNDTIMEO, kSendTimeoutMs);
    SetOption(s, SO_RCVTIMEO, kReceiveTimeoutMs);
    const BOOL keepAlive = TRUE;
    return ::setsockopt(s, SOL_SOCKET, SO_KEEPALIVE, reinterpret_cast<const char*>(&keepAlive), sizeof keepAlive) == 0;
}

bool SetBlocking(SOCKET s, bool blocking) {
    u_long nonBlocking = blocking ? 0 : 1;
    return ::ioctlsocket(s, FIONBIO, &nonBlocking) == 0;
}

// Waits for a pending connect to finish; a refused attempt ends the wait at once.
bool AwaitConnected(SOCKET s) {
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s, &writable);
    FD_SET(s, &failed);
    timeval limit{kConnectTimeoutSeconds, 0};
    // select returns 0 on time-out and a negative value on error. Both, like a socket in the
    // failed set, end the wait with false before SO_ERROR is asked. Winsock ignores the first
    // argument.
    if (::select(0, nullptr, &writable, &failed, &limit) <= 0 || FD_ISSET(s, &failed)) return false;
    int error = 0;
    int size = sizeof error;
    // Being writable alone does not prove success: SO_ERROR holds the connect's pending error, and
    // only zero counts as connected.
    return ::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0 && error == 0;
}

}  // namespace

bool ConnectWithTimeout(ConnectionInfo& connection) {
    const SOCKET s = connection.sock.load();
    if (s == INVALID_SOCKET || !SetConnectionOptions(s)) return false;
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_addr.s_addr = connection.address;
    server.sin_port = ::htons(static_cast<u_short>(connection.port));
    SetBlocking(s, false);
    // A zero result means the connection was made at once; any other result leaves the decision to
    // AwaitConnected.
    const bool connected = ::connect(s, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0 ||
                           AwaitConnected(s);
    // The earlier switch to non-blocking is not checked, but the switch back must succeed. Sends
    // and receives after this rely on blocking calls, which the option time-outs bound.
    return connected && SetBlocking(s, true);
}

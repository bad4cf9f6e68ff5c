/*
 * Sends and receives whole buffers while watching for the socket to be taken away. Every loop turn
 * reloads sock, so MarkBroken or a stop ends the call promptly. Receives wait in 100 ms select
 * slices, up to the receive time-out, before each recv.
 */
#include "socket/Transfer.h"

namespace {

constexpr DWORD kWatchSliceMs = 100;

enum class Readiness { Ready, TimedOut, Gone };

// Waits for bytes to read, in slices, so that a socket taken away from the workers
// ends the wait soon after.
Readiness WaitReadable(const ConnectionInfo& connection) {
    // 10000 ms in 100 ms slices allows at most 100 select calls, and a socket set to
    // INVALID_SOCKET is noticed within one slice.
    for (DWORD waited = 0; waited < kReceiveTimeoutMs; waited += kWatchSliceMs) {
        const SOCKET s = connection.sock.load();
        if (s == INVALID_SOCKET) return Readiness::Gone;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(s, &readable);
        timeval slice{0, static_cast<long>(kWatchSliceMs * 1000)};
        const int ready = ::select(0, &readable, nullptr, nullptr, &slice);
        // A failing select, for instance on a closed socket, counts as the socket being gone.
        if (ready < 0) return Readiness::Gone;
        if (ready > 0) return Readiness::Ready;
    }
    return Readiness::TimedOut;
}

}  // namespace

int SendAll(ConnectionInfo& connection, int size, const char* data) {
    if (connection.sock.load() == INVALID_SOCKET) return 0;
    for (int sent = 0; sent < size;) {
        const SOCKET s = connection.sock.load();
        if (s == INVALID_SOCKET) return 0;
        // send may take fewer bytes than asked, and the loop resumes where it stopped. A send
        // time-out also comes back as SOCKET_ERROR.
        const int result = ::send(s, data + sent, size - sent, 0);
        if (result == SOCKET_ERROR) {
            connection.MarkBroken();
            return 0;
        }
        sent += result;
    }
    return 1;
}

ReceiveOutcome ReceiveExactly(ConnectionInfo& connection, int count, char* destination) {
    for (int received = 0; received < count;) {
        const Readiness readiness = WaitReadable(connection);
        // Silence before the first byte is Idle, so the caller may try again. Silence after some
        // bytes, or a lost socket, is Broken.
        if (readiness == Readiness::TimedOut && received == 0) return ReceiveOutcome::Idle;
        const SOCKET s = connection.sock.load();
        if (readiness != Readiness::Ready || s == INVALID_SOCKET) return ReceiveOutcome::Broken;
        const int result = ::recv(s, destination + received, count - received, 0);
        // recv returns 0 at the peer's orderly end of stream and SOCKET_ERROR on failure; both
        // count as Ended.
        if (result <= 0) return ReceiveOutcome::Ended;
        received += result;
    }
    return ReceiveOutcome::Complete;
}

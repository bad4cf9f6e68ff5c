/*
 * Starts Winsock on construction and keeps the start only when version 2.2 was granted, so the
 * destructor's cleanup matches exactly one kept start.
 */
#include "socket/ConnectionInfo.h"

namespace {

constexpr WORD kWinsockVersion = MAKEWORD(2, 2);

}  // namespace

ConnectionInfo::ConnectionInfo() {
    WSADATA data;
    if (::WSAStartup(kWinsockVersion, &data) != 0) return;
    // A lower granted version counts as failure and is released at once, leaving winsockStarted
    // false.
    winsockStarted = data.wVersion == kWinsockVersion;
    if (!winsockStarted) ::WSACleanup();
}

ConnectionInfo::~ConnectionInfo() {
    if (winsockStarted) ::WSACleanup();
}

void ConnectionInfo::MarkBroken() {
    // The exchange hands the socket to one caller only, so two concurrent calls never shut it down
    // twice.
    const SOCKET s = sock.exchange(INVALID_SOCKET);
    if (s != INVALID_SOCKET) ::shutdown(s, SD_BOTH);
}

void ConnectionInfo::EndReceiving() { receiveEnded = true; }

bool ConnectionInfo::CanReceive() const { return !receiveEnded.load() && sock.load() != INVALID_SOCKET; }

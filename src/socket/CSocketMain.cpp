/*
 * Runs the client's connection: Init stores where to connect, Start resolves, connects and starts
 * a send worker and a receive worker, and Stop tears them down. socketHandle is both the connected
 * socket and the workers' run flag, so it is set before the workers start and cleared first on
 * Stop. SendMsg and RecvMsg touch only the two queues. The send worker drains sendQueue into the
 * socket, and the receive worker fills recvQueue from incoming frames. Each worker pauses 100 ms
 * after every round, so the sender writes at most about ten records a second.
 */
#include <winsock2.h>

#include "socket/CSocketMain.h"

#include <cstring>
#include <new>
#include <type_traits>

#include "socket/ConnectWithTimeout.h"
#include "socket/ConnectionInfo.h"
#include "socket/FrameReceiver.h"
#include "socket/MsgRecord.h"
#include "socket/ResolveHostAddress.h"
#include "socket/Transfer.h"
#include "socket/WorkerThread.h"
#include "win/UniqueSocket.h"

namespace {

// The atomic holds the handle as UINT_PTR, so SOCKET must be that type for the value to
// round-trip.
static_assert(std::is_same<SOCKET, UINT_PTR>::value, "socketHandle holds a SOCKET");

constexpr int kConnectAttempts = 3;
// Each worker pauses this long after every record or cycle.
constexpr DWORD kWorkerPauseMs = 100;

unsigned __stdcall SendThreadEntry(void* owner) {
    return static_cast<unsigned>(static_cast<CSocketMain*>(owner)->RunSendThread());
}

unsigned __stdcall RecvThreadEntry(void* owner) {
    return static_cast<unsigned>(static_cast<CSocketMain*>(owner)->RunRecvThread());
}

// Up to three attempts, one right after the other; the connected socket, or none.
win::UniqueSocket Connect(ConnectionInfo& connection, uint32_t address, uint32_t port) {
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        win::UniqueSocket s(::socket(AF_INET, SOCK_STREAM, 0));
        connection.address = address;
        connection.port = port;
        // Each attempt uses a new socket, and connection.sock is reset after a failure, so no
        // failed socket stays recorded.
        connection.sock = s.get();
        if (ConnectWithTimeout(connection)) return s;
        connection.sock = INVALID_SOCKET;
    }
    return win::UniqueSocket();
}

void EndWorker(std::unique_ptr<WorkerThread>& worker) {
    // Joined before the object is dropped, so the thread has ended first.
    if (!worker) return;
    worker->Join();
    worker.reset();
}

}  // namespace

CSocketMain::CSocketMain() : socketHandle(INVALID_SOCKET), port(0) {}

CSocketMain::CSocketMain(const CSocketMain& other) : CSocketMain() {
    host = other.host;
    port = other.port;
}

CSocketMain& CSocketMain::operator=(const CSocketMain& other) {
    if (this != &other) {
        host = other.host;
        port = other.port;
    }
    return *this;
}

CSocketMain::~CSocketMain() { Stop(); }

int CSocketMain::Init(const wchar_t* hostText, uint32_t portNumber) {
    host = hostText != nullptr ? hostText : L"";
    port = portNumber;
    return 1;
}

int CSocketMain::Start() {
    if (sendWorker || recvWorker) return 0;
    connection.reset(new (std::nothrow) ConnectionInfo);
    if (!connection) return 0;
    uint32_t address = 0;
    if (!ResolveHostAddress(host, &address)) return 0;
    win::UniqueSocket connected = Connect(*connection, address, port);
    if (!connected) return 0;
    // Stored before the workers start, because each worker returns at once when it finds
    // INVALID_SOCKET.
    socketHandle = connected.release();
    sendQueue.Arm();
    recvQueue.Arm();
    sendWorker = WorkerThread::Start(&SendThreadEntry, this);
    recvWorker = WorkerThread::Start(&RecvThreadEntry, this);
    return sendWorker && recvWorker ? 1 : 0;
}

void CSocketMain::Stop() {
    // Cleared first, so each worker loop ends after its current round.
    const SOCKET s = socketHandle.exchange(INVALID_SOCKET);
    if (connection) connection->sock = INVALID_SOCKET;
    sendQueue.Wake();
    recvQueue.Wake();
    EndWorker(sendWorker);
    EndWorker(recvWorker);
    // Closed only after both workers have been joined.
    if (s != INVALID_SOCKET) ::closesocket(s);
    connection.reset();
    host.clear();
    port = 0;
}

int CSocketMain::SendMsg(int size, const char* data) {
    if (data == nullptr || size < 0 || size > static_cast<int>(MsgRecord::kDataSize)) return 0;
    MsgRecord record;
    record.type = 0;
    record.size = static_cast<uint16_t>(size);
    std::memcpy(record.data, data, static_cast<size_t>(size));
    sendQueue.Put(record);
    return 1;
}

int CSocketMain::RecvMsg(uint32_t* type, uint16_t* size, char* data) {
    if (type == nullptr || size == nullptr || data == nullptr) return 0;
    MsgRecord record;
    // A record of type 0 counts as no message, and nothing is stored.
    if (!recvQueue.Take(record) || record.type == 0) return 0;
    *type = record.type;
    *size = record.size;
    std::memcpy(data, record.data, record.size);
    return 1;
}

int CSocketMain::RunSendThread() {
    if (socketHandle.load() == INVALID_SOCKET) return 0;
    int result = 0;
    MsgRecord record;
    do {
        // Records of size 0 are taken but not sent, and result keeps only the last SendAll return.
        if (sendQueue.Take(record) && record.size != 0) result = SendAll(*connection, record.size, record.data);
        ::Sleep(kWorkerPauseMs);
    } while (socketHandle.load() != INVALID_SOCKET);
    return result;
}

int CSocketMain::RunRecvThread() {
    if (socketHandle.load() == INVALID_SOCKET) return 0;
    do {
        ReceiveFrame(*connection, recvQueue);
        ::Sleep(kWorkerPauseMs);
    } while (socketHandle.load() != INVALID_SOCKET);
    return 0;
}

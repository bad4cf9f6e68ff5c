// A TCP messaging client: one connection to a server given by host text and port, and
// two worker threads that move whole messages between the connection and two bounded
// queues. SendMsg queues bytes that the send worker writes to the socket unchanged; the
// receive worker reads frames (8-byte header: two ignored words, type, total length;
// all big-endian) and queues each body with its type for RecvMsg.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "socket/MsgQueue.h"
#include "socket/SocketExport.h"

struct ConnectionInfo;
struct WorkerThread;

class VYR_SOCKET_API CSocketMain {
public:
    CSocketMain();
    // Copies `host` and `port` only: the copy has its own empty queues and no connection.
    CSocketMain(const CSocketMain& other);
    // Copies `host` and `port` only; the target keeps its queues, connection and workers.
    CSocketMain& operator=(const CSocketMain& other);
    // Stops, then releases every record still queued.
    ~CSocketMain();

    // Stores the host text (null stores an empty text) and the port; always 1.
    int Init(const wchar_t* hostText, uint32_t portNumber);
    // Resolves the host, connects (three attempts of at most 5 s each) and starts both
    // workers: 1, or 0 when that failed or the workers already run (Stop first).
    int Start();
    // Closes the connection, ends both workers and releases every caller waiting in
    // RecvMsg; clears `host` and `port`. Queued records stay.
    void Stop();
    // Queues `size` bytes for sending: 1 (also when the full queue drops them), or 0 when
    // `data` is null or `size` is negative or larger than a record holds (40970).
    int SendMsg(int size, const char* data);
    // Waits for a received message: 1 with its type, size and bytes (`data` must hold
    // 40968 bytes, the largest body), or 0 with nothing stored for a message of type 0,
    // or when Stop, destruction, the end of the peer's stream or a broken connection
    // ends the wait.
    int RecvMsg(uint32_t* type, uint16_t* size, char* data);
    // The worker bodies, run by the threads Start creates.
    int RunSendThread();
    int RunRecvThread();

    // The connected socket (a SOCKET; INVALID_SOCKET when none), also the workers' run flag.
    std::atomic<UINT_PTR> socketHandle;
    std::wstring host;
    uint32_t port;
    MsgQueue sendQueue;
    MsgQueue recvQueue;
    std::unique_ptr<WorkerThread> sendWorker;
    std::unique_ptr<WorkerThread> recvWorker;
    std::unique_ptr<ConnectionInfo> connection;
};

// One worker thread of a connection: its handle and id, the entry it runs and the
// connection object passed to that entry.
#pragma once

#include <windows.h>

#include <memory>

#include "win/Handles.h"

class CSocketMain;

struct WorkerThread {
    using Routine = unsigned(__stdcall*)(void*);

    // Runs `routine(owner)` on a new thread. Null when the record cannot be allocated;
    // the process ends with exit code -1 when the system refuses the thread.
    static std::unique_ptr<WorkerThread> Start(Routine routine, CSocketMain* owner);

    // Waits until the thread has ended.
    void Join();

    win::UniqueHandle handle;
    unsigned threadId = 0;
    Routine routine = nullptr;
    CSocketMain* owner = nullptr;
};

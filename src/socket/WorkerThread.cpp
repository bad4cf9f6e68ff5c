/*
 * Allocates a worker record, starts its thread running the routine with the owner as argument, and
 * lets a caller block until that thread ends.
 */
#include "socket/WorkerThread.h"

#include <process.h>

#include <cstdlib>
#include <new>

std::unique_ptr<WorkerThread> WorkerThread::Start(Routine routine, CSocketMain* owner) {
    std::unique_ptr<WorkerThread> worker(new (std::nothrow) WorkerThread);
    if (!worker) return nullptr;
    worker->routine = routine;
    worker->owner = owner;
    // The thread starts at once, so the routine may already run before the handle is stored below.
    const uintptr_t thread = ::_beginthreadex(nullptr, 0, routine, owner, 0, &worker->threadId);
    if (thread == 0) std::exit(-1);
    worker->handle.reset(reinterpret_cast<HANDLE>(thread));
    return worker;
}

void WorkerThread::Join() { ::WaitForSingleObject(handle.get(), INFINITE); }

// Holds the single-instance mutex handle for the life of the process. Closing the handle
// is all it does: ownership of the mutex ends with the handle and the process.
#pragma once

#include <windows.h>

class CAutoMutex {
public:
    explicit CAutoMutex(HANDLE mutex) : mutex_(mutex) {}
    virtual ~CAutoMutex() { Close(); }
    CAutoMutex(const CAutoMutex&) = delete;
    CAutoMutex& operator=(const CAutoMutex&) = delete;

    void Close() {
        if (mutex_) CloseHandle(mutex_);
        mutex_ = nullptr;
    }

private:
    HANDLE mutex_ = nullptr;
};

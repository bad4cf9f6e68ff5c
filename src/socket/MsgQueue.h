// A bounded blocking queue of message records: at most 512 copies, each its own heap
// block, taken in the order they were put. A take waits for a record; a wake-up ends
// every waiting take (and every later one while the queue is empty) until the queue
// is armed again.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "socket/MsgRecord.h"
#include "win/CriticalSection.h"
#include "win/Handles.h"

class MsgQueue {
public:
    static constexpr int32_t kCapacity = 512;

    // Ends the process with exit code -1 when its semaphore cannot be created.
    MsgQueue();
    // Ends every waiting take and waits until they have left, then releases every record.
    ~MsgQueue();
    MsgQueue(const MsgQueue&) = delete;
    MsgQueue& operator=(const MsgQueue&) = delete;

    // Copies the record in; false (the record is lost) when 512 are queued or no memory is left.
    bool Put(const MsgRecord& record);
    // Waits for a record and moves it out; false, with `record` untouched, when woken
    // while the queue is empty.
    bool Take(MsgRecord& record);
    void Wake();
    void Arm();
    int32_t Count() const;

    static constexpr int32_t kSlotCount = kCapacity + 1;

    std::unique_ptr<MsgRecord> slots[kSlotCount];
    const int32_t capacity = kCapacity;
    int32_t head = 0;
    int32_t tail = 0;
    win::UniqueHandle available;
    win::UniqueHandle wakeUp;
    mutable win::CriticalSection lock;
    std::atomic<int32_t> takers{0};
};

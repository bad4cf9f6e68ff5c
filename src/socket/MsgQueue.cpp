/*
 * Keeps records in a ring of 513 owning slots, indexed by head and tail under a critical section.
 * A counting semaphore holds one count per queued record, and a manual-reset event carries
 * wake-ups. Put stores the copy before releasing a count, and Take waits on either handle and pops
 * the head slot only when the semaphore won. The takers counter lets the destructor wait until no
 * Take still uses the handles.
 */
#include "socket/MsgQueue.h"

#include <cstdlib>
#include <new>

namespace {

int32_t Next(int32_t slot) { return (slot + 1) % MsgQueue::kSlotCount; }

// One slot stays empty, so head equal to tail means empty. For example, head 510 and tail 3 give
// (3 - 510 + 513) % 513 = 6.
int32_t Queued(int32_t head, int32_t tail) { return (tail - head + MsgQueue::kSlotCount) % MsgQueue::kSlotCount; }

// Counts a caller inside Take for the destructor; leaving is the caller's last touch of the queue.
class TakerMark {
public:
    explicit TakerMark(std::atomic<int32_t>& takers) : takers_(takers) { ++takers_; }
    ~TakerMark() { --takers_; }
    TakerMark(const TakerMark&) = delete;
    TakerMark& operator=(const TakerMark&) = delete;

private:
    std::atomic<int32_t>& takers_;
};

}  // namespace

MsgQueue::MsgQueue()
    : available(::CreateSemaphoreA(nullptr, 0, kCapacity, nullptr)),
      wakeUp(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    // A failed event also ends the process.
    if (!available || !wakeUp) std::exit(-1);
}

MsgQueue::~MsgQueue() {
    // The manual-reset event stays set, releasing every current and later waiter; the loop then
    // waits for each to leave before the handles are destroyed.
    Wake();
    while (takers.load() != 0) ::Sleep(1);
}

bool MsgQueue::Put(const MsgRecord& record) {
    std::unique_ptr<MsgRecord> copy(new (std::nothrow) MsgRecord(record));
    if (!copy) return false;
    {
        win::CriticalSectionLock hold(lock);
        // The fullness check is made under the lock, before the count is released, so the
        // semaphore never goes past its maximum of 512.
        if (Queued(head, tail) >= capacity) return false;
        slots[tail] = std::move(copy);
        tail = Next(tail);
    }
    ::ReleaseSemaphore(available.get(), 1, nullptr);
    return true;
}

bool MsgQueue::Take(MsgRecord& record) {
    TakerMark mark(takers);
    // A queued record wins over a wake-up: the semaphore comes first in the list.
    const HANDLE waits[] = {available.get(), wakeUp.get()};
    // The event's index and any failure both return false. Only a semaphore count proves the head
    // slot is filled, because each count was released after its slot was stored.
    if (::WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) return false;
    win::CriticalSectionLock hold(lock);
    record = *slots[head];
    slots[head].reset();
    head = Next(head);
    return true;
}

void MsgQueue::Wake() { ::SetEvent(wakeUp.get()); }

void MsgQueue::Arm() { ::ResetEvent(wakeUp.get()); }

int32_t MsgQueue::Count() const {
    win::CriticalSectionLock hold(lock);
    return Queued(head, tail);
}

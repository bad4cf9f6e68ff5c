#include "engine/DecodedStream.h"

DecodedStream::DecodedStream(DecodeProgress& position, size_t total, size_t windowSize)
    : position_(position), total_(total), windowSize_(windowSize) {
    position_.Reset(total);
}

size_t DecodedStream::WaitForRoom(size_t decoded) {
    size_t limit = released_.load(std::memory_order_acquire) + windowSize_;
    if (limit > decoded || Stopped()) return Stopped() ? decoded : limit;
    std::unique_lock<win::SlimLock> lock(lock_);
    roomAwaited_ = true;
    // The window is full: every byte in it is decoded and not yet written. Wait for the
    // writer to release some, or to stop.
    for (;;) {
        limit = released_.load(std::memory_order_acquire) + windowSize_;
        if (limit > decoded || stopped_.load(std::memory_order_acquire)) break;
        releasedMore_.wait(lock);
    }
    roomAwaited_ = false;
    return stopped_.load(std::memory_order_acquire) ? decoded : limit;
}

// The position is stored under the lock so that a writer between its check and its wait
// can't miss the wake-up. The writer is woken only once the bytes it waits for are there:
// each wake-up costs the decoder, which the whole install waits for, a call into the system.
void DecodedStream::Publish(size_t decoded) {
    bool reached = false;
    {
        std::lock_guard<win::SlimLock> lock(lock_);
        position_.decoded.store(decoded, std::memory_order_release);
        reached = decoded >= awaitedBytes_;
    }
    if (reached) decodedMore_.notify_one();
}

void DecodedStream::Finish() {
    {
        std::lock_guard<win::SlimLock> lock(lock_);
        finished_.store(true, std::memory_order_release);
    }
    decodedMore_.notify_one();
}

bool DecodedStream::Stopped() const { return stopped_.load(std::memory_order_acquire); }

size_t DecodedStream::WaitFor(size_t wanted) {
    size_t decoded = position_.decoded.load(std::memory_order_acquire);
    if (decoded >= wanted) return decoded;
    std::unique_lock<win::SlimLock> lock(lock_);
    awaitedBytes_ = wanted;
    // The bytes the writer needs next are not decoded yet: wait for the decoder to publish
    // them, or to finish without them.
    for (;;) {
        decoded = position_.decoded.load(std::memory_order_acquire);
        if (decoded >= wanted || finished_.load(std::memory_order_acquire)) break;
        decodedMore_.wait(lock);
    }
    awaitedBytes_ = kNothingAwaited;
    return decoded;
}

// Stored under the lock for the same reason as the decoded position; the decoder is woken
// only when it waits for room.
void DecodedStream::Release(size_t position) {
    bool awaited = false;
    {
        std::lock_guard<win::SlimLock> lock(lock_);
        released_.store(position, std::memory_order_release);
        awaited = roomAwaited_;
    }
    if (awaited) releasedMore_.notify_one();
}

void DecodedStream::Stop() {
    {
        std::lock_guard<win::SlimLock> lock(lock_);
        stopped_.store(true, std::memory_order_release);
    }
    releasedMore_.notify_one();
}

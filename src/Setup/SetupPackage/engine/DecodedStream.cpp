#include "engine/DecodedStream.h"

DecodedStream::DecodedStream(DecodeProgress& position, size_t total) : position_(position) { position_.Reset(total); }

// The position is stored under the lock so that a walker between its check and its wait
// can't miss the wake-up. The walker is woken only once the bytes it waits for are there:
// each wake-up costs the decoder, which the whole install waits for, a call into the system.
void DecodedStream::Publish(size_t decoded) {
    bool reached = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        position_.decoded.store(decoded, std::memory_order_release);
        reached = decoded >= awaited_;
    }
    if (reached) advanced_.notify_one();
}

void DecodedStream::Finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.store(true, std::memory_order_release);
    }
    advanced_.notify_one();
}

bool DecodedStream::Stopped() const { return stopped_.load(std::memory_order_acquire); }

size_t DecodedStream::WaitFor(size_t wanted) {
    size_t decoded = position_.decoded.load(std::memory_order_acquire);
    if (decoded >= wanted) return decoded;
    std::unique_lock<std::mutex> lock(mutex_);
    awaited_ = wanted;
    for (;;) {
        decoded = position_.decoded.load(std::memory_order_acquire);
        if (decoded >= wanted || finished_.load(std::memory_order_acquire)) break;
        advanced_.wait(lock);
    }
    awaited_ = kNothingAwaited;
    return decoded;
}

void DecodedStream::Stop() { stopped_.store(true, std::memory_order_release); }

size_t DecodedStream::Decoded() const { return position_.decoded.load(std::memory_order_acquire); }

bool DecodedStream::Ended() const {
    return finished_.load(std::memory_order_acquire) || stopped_.load(std::memory_order_acquire);
}

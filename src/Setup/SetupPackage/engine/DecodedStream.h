// The handoff between the thread that decodes a package's stream into its ring window and
// the thread that writes the records in it. Two positions, both counted from the stream's
// start: decoded (the decoder has put every byte before it into the window) and released
// (the writer is done with every byte before it, so the decoder may write over it). The
// writer reads the bytes between the two in place, without a copy or a lock; the decoder
// never gets more than the window's size ahead of released. Either side ends the handoff
// early: the decoder by finishing (done, or failed), the writer by stopping (it failed on a
// record).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/DecodeProgress.h"
#include "win/SlimLock.h"

class DecodedStream {
public:
    // `position` is where the decoded position is kept for others to read; it is reset to 0
    // of `total`. `windowSize` is how many bytes the decoder may be ahead of the writer.
    DecodedStream(DecodeProgress& position, size_t total, size_t windowSize);
    DecodedStream(const DecodedStream&) = delete;
    DecodedStream& operator=(const DecodedStream&) = delete;

    // Decoder side: waits until it may write past `decoded`, and returns the position it may
    // write up to (exclusive); `decoded` itself once the writer has stopped.
    size_t WaitForRoom(size_t decoded);
    // Decoder side: every byte before `decoded` is in the window. Never less than before.
    void Publish(size_t decoded);
    // Decoder side: no more bytes will come.
    void Finish();
    // Decoder side: true once the writer has stopped; decoding on is wasted work.
    bool Stopped() const;

    // Writer side: waits until the first `wanted` bytes are decoded or the decoder has
    // finished, and returns how many are decoded then: fewer than `wanted` only when no more
    // will come. `wanted` is at most the window's size past what the writer has released.
    size_t WaitFor(size_t wanted);
    // Writer side: the bytes before `position` are written; the decoder may reuse them.
    void Release(size_t position);
    // Writer side: the walk is over; the decoder stops at its next slice.
    void Stop();

    size_t total() const { return total_; }
    size_t windowSize() const { return windowSize_; }

private:
    DecodeProgress& position_;
    const size_t total_;
    const size_t windowSize_;
    win::SlimLock lock_;
    win::SlimConditionVariable decodedMore_;   // the writer waits on it for bytes
    win::SlimConditionVariable releasedMore_;  // the decoder waits on it for room
    static constexpr size_t kNothingAwaited = SIZE_MAX;
    size_t awaitedBytes_ = kNothingAwaited;  // guarded by lock_: the position a waiting writer needs
    bool roomAwaited_ = false;               // guarded by lock_: the decoder waits for room
    std::atomic<size_t> released_{0};
    std::atomic<bool> finished_{false};  // set under lock_, so that a waiting writer sees it
    std::atomic<bool> stopped_{false};   // set under lock_, so that a waiting decoder sees it
};

// The handoff between the thread that decodes a package's stream into its buffer and the
// thread that walks the records in it. The decoder publishes how far it has got; the walker
// reads the bytes before that position in place, without a copy or a lock, and waits for
// more. Either side ends the handoff early: the decoder by finishing (done, or failed), the
// walker by stopping (it failed on a record). Plain code: no windows.h.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "engine/DecodeProgress.h"

class DecodedStream {
public:
    // `position` is where the decoded-so-far position is kept; it is reset to 0 of `total`.
    DecodedStream(DecodeProgress& position, size_t total);
    DecodedStream(const DecodedStream&) = delete;
    DecodedStream& operator=(const DecodedStream&) = delete;

    // Decoder side: the first `decoded` bytes are in the buffer. Never less than before.
    void Publish(size_t decoded);
    // Decoder side: no more bytes will come.
    void Finish();
    // Decoder side: true once the walker has stopped; decoding on is wasted work.
    bool Stopped() const;

    // Walker side: waits until the first `wanted` bytes are decoded or the decoder has
    // finished, and returns how many are decoded then: fewer than `wanted` only when no more
    // will come.
    size_t WaitFor(size_t wanted);
    // Walker side: the walk is over; the decoder stops at its next slice.
    void Stop();

    // Any side, without waiting: how many bytes are decoded now, and whether either side has
    // ended the handoff.
    size_t Decoded() const;
    bool Ended() const;

private:
    DecodeProgress& position_;
    std::mutex mutex_;
    std::condition_variable advanced_;
    static constexpr size_t kNothingAwaited = SIZE_MAX;
    size_t awaited_ = kNothingAwaited;   // guarded by mutex_: the position a waiting walker needs
    std::atomic<bool> finished_{false};  // set under mutex_, so that a waiting walker sees it
    std::atomic<bool> stopped_{false};   // read by the decoder between slices
};

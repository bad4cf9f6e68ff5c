// How far the package's stream has been decoded: the one "decoded so far" position that the
// record writer follows and the window shows. The decoding thread writes it; any thread may
// read it. Plain code: no windows.h.
#pragma once

#include <atomic>
#include <cstddef>

struct DecodeProgress {
    // Bytes at the start of the buffer that hold decoded stream, stored with release order:
    // a reader that loads it with acquire order may read those bytes.
    std::atomic<size_t> decoded{0};
    // The stream's unpacked size; 0 until decoding starts.
    std::atomic<size_t> total{0};

    // Nothing decoded yet of a stream of `size` bytes.
    void Reset(size_t size) {
        decoded.store(0, std::memory_order_release);
        total.store(size, std::memory_order_release);
    }
};

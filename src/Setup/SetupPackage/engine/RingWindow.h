// The window a package's stream is decoded into: a ring of bytes that the stream passes
// through, byte n of the stream at slot n modulo the ring's size. The decoder keeps its
// dictionary in it; the writer reads the bytes the decoder has left behind. Plain code: no
// windows.h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

struct RingWindow {
    uint8_t* bytes = nullptr;
    size_t size = 0;

    // Where stream byte `position` lies.
    uint8_t* At(size_t position) const { return bytes + position % size; }
    // How many of the stream bytes from `position` up to `end` lie one after the other
    // before the ring wraps.
    size_t RunFrom(size_t position, size_t end) const { return std::min(end - position, size - position % size); }
};

// The ring for a stream of `streamSize` bytes decoded with a dictionary of `dictionarySize`
// bytes: the dictionary (which the decoder needs whole behind where it writes) plus room for
// the decoder to run ahead of the writer, and never more than the stream needs.
constexpr size_t kRingSlackBytes = 8 * 1024 * 1024;
constexpr size_t kSmallestDictionary = 4096;

inline size_t RingSizeFor(uint32_t dictionarySize, size_t streamSize, size_t slack = kRingSlackBytes) {
    const size_t dictionary = std::max<size_t>(dictionarySize, kSmallestDictionary);
    const size_t wanted = dictionary > SIZE_MAX - slack ? SIZE_MAX : dictionary + slack;
    return std::max<size_t>(std::min(wanted, streamSize), 1);
}

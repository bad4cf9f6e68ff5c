#include "engine/PrefaultAhead.h"

#include <algorithm>

namespace {

// The smallest page of the x86 processors the installer runs on.
constexpr size_t kPageBytes = 4096;

}  // namespace

void PrefaultAhead(uint8_t* buffer, size_t size, const DecodedStream& decoded) {
    for (size_t offset = 0; offset < size && !decoded.Ended(); offset += kPageBytes) {
        // Pages the decoder has already passed are mapped; skip to where it is.
        offset = std::max(offset, decoded.Decoded() / kPageBytes * kPageBytes);
        if (offset >= size) break;
        __atomic_fetch_or(buffer + offset, uint8_t{0}, __ATOMIC_RELAXED);
    }
}

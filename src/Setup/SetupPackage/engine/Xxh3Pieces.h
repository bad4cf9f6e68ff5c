// The one body of both XXH3 builds (Xxh3Portable.cpp, Xxh3Sse2.cpp): each includes it after
// xxhash.h, whose functions are its own (XXH_INLINE_ALL), hence the unnamed namespace.
#pragma once

#include <cstdint>

#include "engine/PackageCheck.h"

namespace {

bool ValueOfPieces(uint32_t size, uint32_t pieceSize, const PackageReader& read, uint64_t* value) {
    XXH3_state_t state;
    XXH3_64bits_reset(&state);
    for (uint32_t offset = 0; offset < size;) {
        const uint32_t length = size - offset < pieceSize ? size - offset : pieceSize;
        const uint8_t* bytes = read(offset, length);
        if (!bytes) return false;
        XXH3_64bits_update(&state, bytes, length);
        offset += length;
    }
    *value = XXH3_64bits_digest(&state);
    return true;
}

}  // namespace

/*
 * Builds XXH3 with xxHash's scalar code only, so it runs on any x86 processor.
 */
#include "engine/Xxh3.h"

#define XXH_INLINE_ALL
#define XXH_VECTOR XXH_SCALAR
#include <xxhash.h>

#include "engine/Xxh3Pieces.h"

bool Xxh3PortableOfPieces(uint32_t size, uint32_t pieceSize, const PackageReader& read, uint64_t* value) {
    return ValueOfPieces(size, pieceSize, read, value);
}

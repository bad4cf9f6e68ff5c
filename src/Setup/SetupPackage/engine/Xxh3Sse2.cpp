// Compiled with SSE2 enabled (engine/CMakeLists.txt).
#include "engine/Xxh3.h"

#define XXH_INLINE_ALL
// Selects xxHash's SSE2 code path, which is why this function may only run on processors with
// SSE2.
#define XXH_VECTOR XXH_SSE2
#include <xxhash.h>

#include "engine/Xxh3Pieces.h"

bool Xxh3Sse2OfPieces(uint32_t size, uint32_t pieceSize, const PackageReader& read, uint64_t* value) {
    return ValueOfPieces(size, pieceSize, read, value);
}

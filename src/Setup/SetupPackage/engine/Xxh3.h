// XXH3-64 from xxHash's one header, built twice: for every x86 processor, and with SSE2,
// which hashes about five times as fast in the 32-bit build. Plain code: no windows.h.
#pragma once

#include <cstdint>

#include "engine/PackageCheck.h"

// The value of the `size` bytes from the start, read `pieceSize` bytes at a time; false when
// a piece can't be read.
bool Xxh3PortableOfPieces(uint32_t size, uint32_t pieceSize, const PackageReader& read, uint64_t* value);
// The same, only on a processor with SSE2.
bool Xxh3Sse2OfPieces(uint32_t size, uint32_t pieceSize, const PackageReader& read, uint64_t* value);

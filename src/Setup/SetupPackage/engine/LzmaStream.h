// Decoding of a raw LZMA1 stream of known size into a ring window, in slices, publishing
// after each slice how far it has got and waiting for the writer when the window is full.
// Plain code: no windows.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/CompressedInput.h"
#include "engine/DecodedStream.h"
#include "engine/PackageFormat.h"
#include "engine/RingWindow.h"

// Bytes decoded between two publications: small enough that the writer follows closely and
// a stop is seen soon (2 MiB take the decoder some 40 ms), large enough that publishing costs
// nothing next to decoding. A publication that wakes the waiting writer is what costs: at
// 256 KiB, alternating runs of decode_bench under Wine took 12% longer than a writer that
// polled; at 2 MiB, no longer.
constexpr size_t kDecodeSliceBytes = 2 * 1024 * 1024;

enum class DecodeResult {
    Complete,      // the stream decoded without error to its full size
    Stopped,       // the writer stopped first
    BrokenStream,  // unsupported properties, corrupt data, or the stream ended early
    NoMemory,      // the decoder's tables could not be allocated
    InputFailed,   // the compressed stream could not be read
};

// The dictionary size the package's properties name.
inline uint32_t DictionarySize(const uint8_t (&properties)[kLzmaPropertyCount]) { return ReadLe32(properties + 1); }

// Decodes `output.total()` bytes from `input` into `window` (at least the dictionary's size,
// or the whole stream), until they are all there, the stream fails or the writer stops
// `output`; finishes `output` in every case.
DecodeResult DecodeLzmaStream(const RingWindow& window, const uint8_t (&properties)[kLzmaPropertyCount],
                              CompressedInput& input, DecodedStream& output);

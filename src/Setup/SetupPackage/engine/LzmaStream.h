// Decoding of a raw LZMA1 stream into a buffer of known size, in slices, publishing after
// each slice how far it has got.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/DecodedStream.h"
#include "engine/PackageFormat.h"

// Bytes decoded between two publications: small enough that the writer follows closely and
// a stop is seen soon, large enough that publishing costs nothing next to decoding.
constexpr size_t kDecodeSliceBytes = 256 * 1024;

// Decodes into `destination`, which is also the decoder's whole window, until it is full,
// the stream ends or fails, or the walker stops `output`; finishes `output` in every case.
// True only when the decoder reported no error and filled the destination.
bool DecodeLzmaStream(uint8_t* destination, size_t destinationSize, const uint8_t* source, size_t sourceSize,
                      const uint8_t (&properties)[kLzmaPropertyCount], DecodedStream& output);

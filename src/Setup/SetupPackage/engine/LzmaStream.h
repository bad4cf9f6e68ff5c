// One-call decoding of a raw LZMA1 stream into a buffer of known size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/PackageFormat.h"

// Decodes until the destination is full or the stream ends. *produced receives the bytes
// written. True only when the decoder reported no error and filled the destination.
bool DecodeLzmaStream(uint8_t* destination, size_t destinationSize, size_t* produced, const uint8_t* source,
                      size_t sourceSize, const uint8_t (&properties)[kLzmaPropertyCount]);

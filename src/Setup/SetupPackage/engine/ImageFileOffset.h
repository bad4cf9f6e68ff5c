// Where bytes of a loaded program image lie in the program's file: the section table maps
// each section's place in memory (its relative virtual address) to its place on disk.
// Plain code over the image's header bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// The file offset of the `size` bytes at `rva` in the image whose headers are the first
// `headerBytes` bytes at `image`; false when those bytes do not all lie in one section's
// data on disk, or the headers are not a PE image's.
bool FileOffsetOfImageBytes(const uint8_t* image, size_t headerBytes, uint32_t rva, uint32_t size,
                            uint32_t* fileOffset);

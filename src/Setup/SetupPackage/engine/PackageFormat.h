// The package file's layout: a 9-byte header (unpacked size, 5 LZMA property bytes), the
// raw LZMA stream, and, once decoded, back-to-back file records. Plain code: no windows.h.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kLzmaPropertyCount = 5;
constexpr size_t kPackageHeaderSize = 4 + kLzmaPropertyCount;
// Record header: name length (16 bits), reserved (16 bits), data length (32 bits).
constexpr size_t kRecordHeaderSize = 8;

inline uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t ReadLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

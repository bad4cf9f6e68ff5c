// Network byte order (big-endian) for 16- and 32-bit values at any byte position.
#pragma once

#include <cstdint>

namespace socket_bytes {

inline void StoreBig16(unsigned char* out, uint16_t value) {
    out[0] = static_cast<unsigned char>(value >> 8);
    out[1] = static_cast<unsigned char>(value);
}

inline void StoreBig32(unsigned char* out, uint32_t value) {
    StoreBig16(out, static_cast<uint16_t>(value >> 16));
    StoreBig16(out + 2, static_cast<uint16_t>(value));
}

inline uint16_t LoadBig16(const unsigned char* in) {
    return static_cast<uint16_t>((in[0] << 8) | in[1]);
}

inline uint32_t LoadBig32(const unsigned char* in) {
    return (static_cast<uint32_t>(LoadBig16(in)) << 16) | LoadBig16(in + 2);
}

}  // namespace socket_bytes

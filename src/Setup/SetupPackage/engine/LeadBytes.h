// Lead bytes of a double-byte ANSI code page (Chinese, Japanese, Korean Windows): a lead
// byte and the byte after it are one character. Plain code: no windows.h.
#pragma once

#include <cstddef>
#include <cstdint>

// The ranges as the system lists them for a code page (CPINFO's LeadByte): up to five pairs
// of first and last lead byte, ended by a zero pair. All zero for a single-byte code page.
struct LeadByteRanges {
    uint8_t bounds[12] = {};
};

// No double-byte code page of Windows has a second byte below 0x40: '.', ':', '/' and the
// other characters below it always stand alone. Of the characters a path gives meaning to,
// only the backslash and '|' can be second bytes.
constexpr uint8_t kLowestTrailByte = 0x40;

inline bool IsLeadByte(const LeadByteRanges& ranges, uint8_t byte) {
    for (size_t i = 0; i + 1 < sizeof ranges.bounds && ranges.bounds[i] != 0; i += 2)
        if (byte >= ranges.bounds[i] && byte <= ranges.bounds[i + 1]) return true;
    return false;
}

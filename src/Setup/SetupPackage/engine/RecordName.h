// Which record names may be joined to the install directory. A name must stay below that
// directory: relative, non-empty components, none of them "." or "..", no drive, stream or
// device, and short enough for a classic path buffer. Plain code: no windows.h. The same
// rules apply to the 8-bit name as stored (read character by character in its code page)
// and to its UTF-16 form after widening.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/LeadBytes.h"

// Longest name (in bytes or UTF-16 units) that fits a 260-unit path buffer with its NUL.
constexpr size_t kMaxRecordNameLength = 259;

namespace record_name_detail {

template <class Char>
bool IsSeparator(Char c) {
    return c == Char('\\') || c == Char('/');
}

// Characters no Windows file name holds; ':' would also name a drive or a stream.
template <class Char>
bool IsForbiddenCharacter(Char c) {
    if (c >= Char(0) && c < Char(0x20)) return true;
    switch (c) {
        case Char(':'): case Char('*'): case Char('?'): case Char('"'):
        case Char('<'): case Char('>'): case Char('|'):
            return true;
        default:
            return false;
    }
}

template <class Char>
Char ToUpperAscii(Char c) {
    return (c >= Char('a') && c <= Char('z')) ? Char(c - Char('a') + Char('A')) : c;
}

template <class Char>
bool EqualsAsciiNoCase(const Char* text, size_t length, const char* word) {
    size_t i = 0;
    for (; i < length && word[i]; ++i)
        if (ToUpperAscii(text[i]) != Char(word[i])) return false;
    return i == length && !word[i];
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$ and CONOUT$ name devices, with or without an
// extension.
template <class Char>
bool IsDeviceName(const Char* component, size_t length) {
    size_t stem = 0;
    while (stem < length && component[stem] != Char('.')) ++stem;
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (EqualsAsciiNoCase(component, stem, device)) return true;
    if (stem == 4 && component[3] >= Char('1') && component[3] <= Char('9'))
        return EqualsAsciiNoCase(component, 3, "COM") || EqualsAsciiNoCase(component, 3, "LPT");
    return false;
}

// Windows drops trailing dots and spaces, so "..." or ".. " would become another name.
template <class Char>
bool IsValidComponent(const Char* component, size_t length) {
    if (length == 0) return false;
    const Char last = component[length - 1];
    if (last == Char('.') || last == Char(' ')) return false;
    return !IsDeviceName(component, length);
}

}  // namespace record_name_detail

template <class Char>
bool IsSafeRecordName(const Char* name, size_t length) {
    using namespace record_name_detail;
    if (!name || length == 0 || length > kMaxRecordNameLength) return false;
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && IsForbiddenCharacter(name[i])) return false;
        if (i == length || IsSeparator(name[i])) {
            if (!IsValidComponent(name + start, i - start)) return false;
            start = i + 1;
        }
    }
    return true;
}

// The stored 8-bit name, read in a code page with these lead bytes: a lead byte and its
// second byte count as one character, so the 0x5C or 0x7C second byte of a valid
// double-byte character ("乗" is 81 5C in GBK) is neither a separator nor a forbidden
// character. A lead byte without a possible second byte stands alone.
inline bool IsSafeStoredRecordName(const char* name, size_t length, const LeadByteRanges& leadBytes) {
    if (!name || length > kMaxRecordNameLength) return false;
    char16_t characters[kMaxRecordNameLength];
    size_t count = 0;
    for (size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<uint8_t>(name[i]);
        const auto next = static_cast<uint8_t>(i + 1 < length ? name[i + 1] : 0);
        if (IsLeadByte(leadBytes, byte) && next >= kLowestTrailByte) {
            characters[count++] = static_cast<char16_t>(byte << 8 | next);
            ++i;
        } else {
            characters[count++] = byte;
        }
    }
    return IsSafeRecordName(characters, count);
}

// The package record walker and the record-name check on arbitrary bytes: every record it
// hands out lies inside the stream, and every accepted name stays below the output folder.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/LeadBytes.h"
#include "engine/PackageRecords.h"
#include "engine/RecordName.h"

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Lead bytes of no code page, of GBK and of Shift-JIS.
const LeadByteRanges kCodePages[] = {{}, {{0x81, 0xFE}}, {{0x81, 0x9F, 0xE0, 0xFC}}};

// The characters of an 8-bit name: a lead byte and a second byte from 0x40 up are one
// character, which stands for no ASCII character.
std::u16string Characters(const char* name, size_t length, const LeadByteRanges& leadBytes) {
    std::u16string characters;
    for (size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<uint8_t>(name[i]);
        const bool pair = IsLeadByte(leadBytes, byte) && i + 1 < length && static_cast<uint8_t>(name[i + 1]) >= 0x40;
        characters.push_back(pair ? u'\xFFFD' : char16_t(byte));
        i += pair ? 1 : 0;
    }
    return characters;
}

// An independent statement of "stays below the folder": relative, no drive or stream, and
// no component that is empty, "." or "..".
template <class Char>
bool StaysBelow(const Char* name, size_t length) {
    if (length == 0 || IsSeparator(char16_t(name[0]))) return false;
    std::u16string component;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && name[i] == Char(':')) return false;
        if (i == length || IsSeparator(char16_t(name[i]))) {
            if (component.empty() || component == u"." || component == u"..") return false;
            component.clear();
        } else {
            component.push_back(char16_t(name[i]));
        }
    }
    return true;
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* end = data + size;
    size_t previousEnd = 0;
    const LeadByteRanges& leadBytes = kCodePages[size ? data[size - 1] % std::size(kCodePages) : 0];
    WalkPackageRecords(data, size, leadBytes, [&](const PackageRecord& record) {
        const auto* name = reinterpret_cast<const uint8_t*>(record.name);
        Check(name >= data + previousEnd && name + record.nameLength <= end);
        Check(record.data == name + record.nameLength && record.data + record.dataLength <= end);
        const std::u16string characters = Characters(record.name, record.nameLength, leadBytes);
        Check(StaysBelow(characters.data(), characters.size()));
        Check(record.nameLength <= kMaxRecordNameLength);
        previousEnd = static_cast<size_t>(record.data + record.dataLength - data);
        return data[0] != 0xFF;  // sometimes refuse, to cover the visitor's failure path
    });

    std::vector<char16_t> wide(size / 2);
    for (size_t i = 0; i < wide.size(); ++i) wide[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    if (IsSafeRecordName(wide.data(), wide.size())) Check(StaysBelow(wide.data(), wide.size()));
    return 0;
}

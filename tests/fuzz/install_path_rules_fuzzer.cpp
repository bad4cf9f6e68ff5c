// Typed install directories: the syntax check must read only the text up to its NUL and
// accept nothing that breaks the rules it states.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "steps/InstallPathRules.h"
#include "steps/WriteDenyDecision.h"

namespace {

bool IsRefused(wchar_t c) {
    return c != L'\0' && std::wcschr(L":*?\"<>|", c) != nullptr;
}

void CheckPath(const uint8_t* data, size_t size) {
    std::vector<wchar_t> path(size / sizeof(wchar_t) + 1, L'\0');
    std::memcpy(path.data(), data, size / sizeof(wchar_t) * sizeof(wchar_t));
    if (!IsValidInstallPath(path.data())) return;
    const size_t length = std::wcslen(path.data());
    if (length < 3 || length > 260 || path[1] != L':' || (path[2] != L'\\' && path[2] != L'/')) std::abort();
    for (size_t i = 3; i < length; ++i)
        if (IsRefused(path[i])) std::abort();
}

void CheckEntries(const uint8_t* data, size_t size) {
    std::vector<AccessEntry> entries;
    for (size_t i = 0; i + 5 <= size; i += 5) {
        AccessEntry entry{data[i], 0};
        std::memcpy(&entry.mask, data + i + 1, 4);
        entries.push_back(entry);
    }
    const bool denies = DeniesWrite(entries.data(), entries.size());
    bool expected = false;
    for (const AccessEntry& entry : entries)
        expected |= entry.type == 1 && ((entry.mask & 0x116) == 0x116 || (entry.mask & 0x50000000) != 0);
    if (denies != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckPath(data, size);
    CheckEntries(data, size);
    return 0;
}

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

std::vector<AccessEntry> EntriesFrom(const uint8_t* data, size_t size) {
    std::vector<AccessEntry> entries;
    for (size_t i = 0; i + 5 <= size; i += 5) {
        AccessEntry entry{data[i], 0};
        std::memcpy(&entry.mask, data + i + 1, 4);
        entries.push_back(entry);
    }
    return entries;
}

bool Denies(const std::vector<AccessEntry>& entries) { return DeniesWrite(entries.data(), entries.size()); }

// Properties of the deny rule that hold whatever its rights are: allow entries never change
// the answer, nor does the order of the entries; a deny entry that denies more still denies,
// and so does one that denies everything.
void CheckEntries(const uint8_t* data, size_t size) {
    const std::vector<AccessEntry> entries = EntriesFrom(data, size);
    const bool denies = Denies(entries);

    std::vector<AccessEntry> withAllows = entries;
    for (const AccessEntry& entry : entries) withAllows.push_back({0, entry.mask | ~entry.mask});
    for (const AccessEntry& entry : entries) withAllows.insert(withAllows.begin(), {0, entry.mask});
    if (Denies(withAllows) != denies) std::abort();

    const std::vector<AccessEntry> reversed(entries.rbegin(), entries.rend());
    if (Denies(reversed) != denies) std::abort();

    uint32_t more = 0;
    for (const AccessEntry& entry : entries) more ^= entry.mask;
    std::vector<AccessEntry> wider = entries;
    for (AccessEntry& entry : wider)
        if (entry.type == 1) entry.mask |= more;
    if (denies && !Denies(wider)) std::abort();

    std::vector<AccessEntry> withDenyAll = entries;
    withDenyAll.push_back({1, 0xFFFFFFFFu});
    if (!Denies(withDenyAll)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckPath(data, size);
    CheckEntries(data, size);
    return 0;
}

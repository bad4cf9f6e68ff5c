#include "steps/WriteDenyDecision.h"

namespace {

constexpr uint8_t kDenyEntryType = 1;
// FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES.
constexpr uint32_t kWriteRights = 0x2 | 0x4 | 0x10 | 0x100;
constexpr uint32_t kGenericAll = 0x10000000;
constexpr uint32_t kGenericWrite = 0x40000000;

// An inheritable entry keeps its generic rights unmapped; on the files and folders created
// below it they become the specific rights, the four write rights among them.
uint32_t WithGenericRightsMapped(uint32_t mask) {
    return (mask & (kGenericWrite | kGenericAll)) != 0 ? mask | kWriteRights : mask;
}

}  // namespace

bool DeniesWrite(const AccessEntry* entries, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (entries[i].type == kDenyEntryType &&
            (WithGenericRightsMapped(entries[i].mask) & kWriteRights) == kWriteRights)
            return true;
    return false;
}

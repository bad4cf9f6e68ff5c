#include "steps/WriteDenyDecision.h"

namespace {

constexpr uint8_t kDenyEntryType = 1;
// FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES.
constexpr uint32_t kWriteRights = 0x2 | 0x4 | 0x10 | 0x100;

}  // namespace

bool DeniesWrite(const AccessEntry* entries, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (entries[i].type == kDenyEntryType && (entries[i].mask & kWriteRights) == kWriteRights) return true;
    return false;
}

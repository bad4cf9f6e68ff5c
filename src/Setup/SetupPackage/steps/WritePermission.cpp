#include "steps/WritePermission.h"

#include <windows.h>

#include <shlwapi.h>

#include <cwchar>
#include <memory>
#include <new>
#include <vector>

#include "steps/PathBuffer.h"
#include "steps/WriteDenyDecision.h"

namespace {

// Cuts `path` back to its nearest existing ancestor, or to what is left when no further
// component can be removed (a drive root, existing or not).
void WalkUpToExisting(wchar_t* path) {
    while (!PathFileExistsW(path) && PathRemoveFileSpecW(path)) {
    }
}

// Reads the DACL part of the object's security descriptor; null when it cannot be read.
std::unique_ptr<BYTE[]> ReadDaclDescriptor(const wchar_t* path) {
    DWORD needed = 0;
    if (!GetFileSecurityW(path, DACL_SECURITY_INFORMATION, nullptr, 0, &needed) &&
        GetLastError() == ERROR_ACCESS_DENIED)
        return nullptr;
    std::unique_ptr<BYTE[]> descriptor(new (std::nothrow) BYTE[needed == 0 ? 1 : needed]());
    if (!descriptor || !GetFileSecurityW(path, DACL_SECURITY_INFORMATION, descriptor.get(), needed, &needed))
        return nullptr;
    return descriptor;
}

// The (type, mask) pairs of the DACL's entries; entries that cannot be fetched are skipped.
std::vector<AccessEntry> EntriesOf(ACL* dacl, DWORD entryCount) {
    std::vector<AccessEntry> entries;
    for (DWORD i = 0; i < entryCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(dacl, i, &ace)) continue;
        // Allow and deny entries share this layout: header, then the mask.
        const auto* known = static_cast<const ACCESS_DENIED_ACE*>(ace);
        entries.push_back({known->Header.AceType, known->Mask});
    }
    return entries;
}

}  // namespace

bool DescriptorAllowsWrite(PSECURITY_DESCRIPTOR descriptor) {
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    ACL* dacl = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted)) return false;
    if (!present || dacl == nullptr) return true;  // no list, or a null list: everyone may do anything
    ACL_SIZE_INFORMATION size = {};
    if (!GetAclInformation(dacl, &size, sizeof(size), AclSizeInformation)) return false;
    if (size.AceCount == 0) return false;  // an empty list grants nobody anything
    const std::vector<AccessEntry> entries = EntriesOf(dacl, size.AceCount);
    return !DeniesWrite(entries.data(), entries.size());
}

bool HasWritePermission(const wchar_t* path) {
    if (path == nullptr || *path == L'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    wchar_t nearest[kPathCapacity + 1] = {};
    wcsncpy(nearest, path, kPathCapacity);
    WalkUpToExisting(nearest);

    const std::unique_ptr<BYTE[]> descriptor = ReadDaclDescriptor(nearest);
    return descriptor && DescriptorAllowsWrite(descriptor.get());
}

#include "steps/WritePermission.h"

#include <windows.h>

#include <shlwapi.h>

#include <cwchar>
#include <memory>
#include <new>
#include <vector>

#include "steps/PathBuffer.h"
#include "steps/WriteDenyDecision.h"
#include "win/Handles.h"

namespace {

constexpr SECURITY_INFORMATION kDescriptorParts =
    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;

// Cuts `path` back to its nearest existing ancestor, or to what is left when no further
// component can be removed (a drive root, existing or not).
void WalkUpToExisting(wchar_t* path) {
    while (!PathFileExistsW(path) && PathRemoveFileSpecW(path)) {
    }
}

// Reads the owner, group and DACL of the object's security descriptor; null when they
// cannot be read.
std::unique_ptr<BYTE[]> ReadDescriptor(const wchar_t* path) {
    DWORD needed = 0;
    if (!GetFileSecurityW(path, kDescriptorParts, nullptr, 0, &needed) && GetLastError() == ERROR_ACCESS_DENIED)
        return nullptr;
    std::unique_ptr<BYTE[]> descriptor(new (std::nothrow) BYTE[needed == 0 ? 1 : needed]());
    if (!descriptor || !GetFileSecurityW(path, kDescriptorParts, descriptor.get(), needed, &needed))
        return nullptr;
    return descriptor;
}

// The token access is checked against: the thread's own when it impersonates someone,
// otherwise an impersonation copy of the process token.
win::UniqueHandle CallerToken() {
    HANDLE token = nullptr;
    if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) return win::UniqueHandle(token);
    if (GetLastError() != ERROR_NO_TOKEN) return {};
    win::UniqueHandle processToken;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &token)) return {};
    processToken.reset(token);
    if (!DuplicateToken(processToken.get(), SecurityImpersonation, &token)) return {};
    return win::UniqueHandle(token);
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

// Whether some deny entry of the descriptor's DACL carries all four write rights.
bool DaclDeniesWrite(PSECURITY_DESCRIPTOR descriptor) {
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    ACL* dacl = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted)) return true;
    if (!present || dacl == nullptr) return false;
    ACL_SIZE_INFORMATION size = {};
    if (!GetAclInformation(dacl, &size, sizeof(size), AclSizeInformation)) return true;
    const std::vector<AccessEntry> entries = EntriesOf(dacl, size.AceCount);
    return DeniesWrite(entries.data(), entries.size());
}

bool AccessGranted(PSECURITY_DESCRIPTOR descriptor, HANDLE token, DWORD rights) {
    GENERIC_MAPPING mapping = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    MapGenericMask(&rights, &mapping);
    PRIVILEGE_SET privileges = {};
    DWORD privilegesSize = sizeof(privileges);
    DWORD granted = 0;
    BOOL status = FALSE;
    return AccessCheck(descriptor, token, rights, &mapping, &privileges, &privilegesSize, &granted, &status) &&
           status && (granted & rights) == rights;
}

}  // namespace

DWORD RightsToInstallInto(bool nearestIsInstallFolder) {
    return nearestIsInstallFolder ? FILE_ADD_SUBDIRECTORY | FILE_ADD_FILE : FILE_ADD_SUBDIRECTORY;
}

bool DescriptorAllowsWrite(PSECURITY_DESCRIPTOR descriptor, HANDLE token, DWORD rights) {
    return AccessGranted(descriptor, token, rights) && !DaclDeniesWrite(descriptor);
}

bool HasWritePermission(const wchar_t* path) {
    if (path == nullptr || *path == L'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    wchar_t nearest[kPathCapacity + 1] = {};
    wcsncpy(nearest, path, kPathCapacity);
    const bool installFolderExists = PathFileExistsW(nearest) != FALSE;
    WalkUpToExisting(nearest);

    const std::unique_ptr<BYTE[]> descriptor = ReadDescriptor(nearest);
    const win::UniqueHandle token = CallerToken();
    return descriptor && token &&
           DescriptorAllowsWrite(descriptor.get(), token.get(), RightsToInstallInto(installFolderExists));
}

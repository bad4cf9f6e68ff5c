#include "engine/PackageFile.h"

#include <windows.h>

#include <cstdint>

#include "engine/DUduzoLogic.h"
#include "engine/InstallLayout.h"
#include "engine/PackageFormat.h"
#include "win/Handles.h"

namespace {

struct ResourceBytes {
    const uint8_t* bytes = nullptr;
    DWORD size = 0;
};

// A resource of this program, in memory for as long as the program runs.
bool LoadOwnResource(const wchar_t* type, WORD id, ResourceBytes* resource) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!found) return false;
    const HGLOBAL loaded = LoadResource(module, found);
    resource->bytes = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    resource->size = SizeofResource(module, found);
    return resource->bytes != nullptr;
}

}  // namespace

bool CheckCarriedPackage(CheckRecord* record, PackageCheckResult* result) {
    ResourceBytes package;
    if (!LoadOwnResource(kPackageResourceType, kPackageResourceId, &package)) return false;
    ResourceBytes check;
    if (!LoadOwnResource(kPackageCheckResourceType, kPackageResourceId, &check) ||
        !ReadCheckRecord(check.bytes, check.size, record)) {
        *result = {CheckState::Damaged, 0, PackageCheckValue(package.bytes, package.size)};
    } else {
        *result = CheckPackage(package.bytes, package.size, record);
    }
    if (result->state == CheckState::Intact) return true;
    SetLastError(ERROR_CRC);
    return false;
}

uint64_t CarriedPackageNeeds() {
    ResourceBytes package;
    if (!LoadOwnResource(kPackageResourceType, kPackageResourceId, &package) || package.size < kPackageHeaderSize)
        return 0;
    return uint64_t{package.size} + ReadLe32(package.bytes);
}

bool WritePackageFile(const DUduzoLogic& job) {
    ResourceBytes package;
    if (!LoadOwnResource(kPackageResourceType, kPackageResourceId, &package)) return false;
    win::UniqueFile file(CreateFileW((job.installDir + kPackageFileName).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                     nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.get(), package.bytes, package.size, &written, nullptr) && written == package.size;
}

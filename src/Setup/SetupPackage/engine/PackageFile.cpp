#include "engine/PackageFile.h"

#include <windows.h>

#include "engine/DUduzoLogic.h"
#include "engine/InstallLayout.h"
#include "win/Handles.h"

bool WritePackageFile(const DUduzoLogic& job) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(kPackageResourceId), kPackageResourceType);
    if (!resource) return false;
    const HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(module, resource);
    if (!bytes) return false;

    win::UniqueFile file(CreateFileW((job.installDir + kPackageFileName).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                     nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.get(), bytes, size, &written, nullptr) && written == size;
}

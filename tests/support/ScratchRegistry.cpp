/*
 * Creates a scratch key under the real HKCU, named from the process ID and tick count, and points
 * the predefined HKCU handle at it. The destructor undoes that and deletes the key.
 */
#include "ScratchRegistry.h"

#include <stdexcept>

namespace testing_support {

ScratchRegistry::ScratchRegistry() {
    path_ = L"Software\\VyrTestScratch\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(GetTickCount());
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &scratch_, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create the scratch registry key");
    if (RegOverridePredefKey(HKEY_CURRENT_USER, scratch_) != ERROR_SUCCESS)
        throw std::runtime_error("cannot redirect HKEY_CURRENT_USER");
}

ScratchRegistry::~ScratchRegistry() {
    // Drops the override first, so the deletions below resolve against the real HKCU.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(scratch_);
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, path_.c_str());
}

}  // namespace testing_support

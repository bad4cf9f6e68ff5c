/*
 * Startup helpers for the installer process. They decide from CreateMutexW's result whether
 * another installer runs, set the process error mode, and write the compatibility assistant value
 * for a module's path.
 */
#include "ProcessStartup.h"

namespace {

constexpr wchar_t kCompatibilityKeyPath[] =
    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Persisted";
constexpr DWORD kCompatibilityMark = 1;

}  // namespace

bool AnotherInstallerRuns(HANDLE created, DWORD lastError) {
    // ERROR_ALREADY_EXISTS comes with a valid handle to the existing mutex. Access denied with a
    // null handle means the mutex exists but can't be opened.
    return lastError == ERROR_ALREADY_EXISTS || (!created && lastError == ERROR_ACCESS_DENIED);
}

void SuppressSystemErrorBoxes() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

win::UniqueRegKey MarkForCompatibilityAssistant(HMODULE module) {
    win::UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kCompatibilityKeyPath, 0, KEY_READ | KEY_WRITE, key.put()) != ERROR_SUCCESS)
        return key;
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    // GetModuleFileNameW returns MAX_PATH when it had to cut the path, and zero when it failed, so
    // only a shorter nonzero length is written.
    if (length > 0 && length < MAX_PATH)
        RegSetValueExW(key.get(), path, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&kCompatibilityMark),
                       sizeof kCompatibilityMark);
    return key;
}

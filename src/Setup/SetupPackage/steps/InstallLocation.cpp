/*
 * Reads the per-user uninstall entry's InstallLocation string with strict checks, and falls back
 * to a folder below local application data when no usable location is recorded.
 */
#include "steps/InstallLocation.h"

#include <shlobj.h>

#include "product/ProductFacts.h"
#include "win/Handles.h"

namespace {

constexpr wchar_t kDefaultInstallSubfolder[] = L"\\Vyr\\VyrBrowserC\\";

}  // namespace

LONG QueryInstallLocation(HKEY key, wchar_t* buffer, DWORD* count) {
    const DWORD capacity = *count;
    // The registry query takes a byte count: a capacity of 260 characters becomes 520 bytes.
    DWORD bytes = capacity * sizeof(wchar_t);
    *count = 0;
    DWORD type = REG_NONE;
    const LONG queried =
        RegQueryValueExW(key, kInstallLocationValueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    if (queried != ERROR_SUCCESS) return queried;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
    if (bytes == 0) {
        if (capacity != 0) buffer[0] = L'\0';
        return ERROR_SUCCESS;
    }
    const DWORD characters = bytes / sizeof(wchar_t);
    // Rejecting a value whose last character is not NUL keeps every accepted buffer terminated
    // within what was stored.
    if (bytes % sizeof(wchar_t) != 0 || buffer[characters - 1] != L'\0') return ERROR_INVALID_DATA;
    *count = characters;
    return ERROR_SUCCESS;
}

bool GetInstallLocation(std::wstring* out) {
    win::UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, UninstallKeyPath, 0, KEY_READ, key.put()) == ERROR_SUCCESS) {
        wchar_t stored[kPathCapacity + 1] = {};
        DWORD count = kPathCapacity;
        if (QueryInstallLocation(key.get(), stored, &count) == ERROR_SUCCESS && HasLocationText(stored, count)) {
            out->assign(stored);
            return true;
        }
    }
    wchar_t localAppData[kPathCapacity + 1] = {};
    // Any failure on the registry path, including an absent key or an empty value, reaches this
    // default.
    if (!SHGetSpecialFolderPathW(nullptr, localAppData, CSIDL_LOCAL_APPDATA, FALSE)) return false;
    out->assign(localAppData);
    out->append(kDefaultInstallSubfolder);
    return true;
}

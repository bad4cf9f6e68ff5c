/*
 * Reads the product's uninstall key under HKEY_CURRENT_USER into an UninstallEntry. It deletes
 * that key only when a fresh read still equals an earlier one under operator==.
 */
#include "uninstaller/UninstallEntry.h"

#include <windows.h>

#include "product/ProductFacts.h"
#include "win/Handles.h"

namespace {

std::wstring ReadString(HKEY key, const wchar_t* name) {
    wchar_t data[MAX_PATH + 1] = {};
    // One character is held back, so the zero-filled last slot ends a value that fills the buffer.
    // A longer value fails the query and reads as empty.
    DWORD size = sizeof data - sizeof data[0];
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return L"";
    return data;
}

}  // namespace

bool operator==(const UninstallEntry& a, const UninstallEntry& b) {
    return a.exists == b.exists && a.installLocation == b.installLocation && a.uninstallString == b.uninstallString;
}

UninstallEntry ReadUninstallEntry() {
    HKEY rawKey = nullptr;
    // A missing or unreadable key gives a default entry whose exists is false.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, UninstallKeyPath, 0, KEY_READ, &rawKey) != ERROR_SUCCESS) return {};
    win::UniqueRegKey key(rawKey);
    return {true, ReadString(key.get(), kInstallLocationValueName), ReadString(key.get(), kUninstallStringValueName)};
}

bool DeleteUninstallEntryAsSeen(const UninstallEntry& seen) {
    const UninstallEntry now = ReadUninstallEntry();
    // An entry that is gone, or that now differs, is left alone and reported as success.
    if (!now.exists || !(now == seen)) return true;
    return RegDeleteKeyW(HKEY_CURRENT_USER, UninstallKeyPath) == ERROR_SUCCESS;
}

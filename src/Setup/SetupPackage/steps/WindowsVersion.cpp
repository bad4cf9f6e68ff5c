/*
 * Maps the system's reported version and product type to a WindowsVersion, or to VersionOther when
 * the query fails.
 */
#include "steps/WindowsVersion.h"

#include <windows.h>

WindowsVersion GetWindowsVersion() {
    OSVERSIONINFOEXW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return VersionOther;
    return MapWindowsVersion(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion, info.wProductType);
}

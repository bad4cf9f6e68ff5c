/*
 * Formats the uninstall entry's command line, version and date strings.
 */
#include "steps/UninstallValues.h"

#include <cwchar>

std::wstring FormatUninstallCommand(const std::wstring& uninstallerPath) {
    if (uninstallerPath.find(L' ') == std::wstring::npos) return uninstallerPath;
    return L'"' + uninstallerPath + L'"';
}

std::wstring FormatDisplayVersion(uint32_t major, uint32_t minor) {
    wchar_t text[32];
    // 32 characters hold two 10-digit numbers, the dot and the NUL.
    swprintf(text, 32, L"%u.%u", static_cast<unsigned>(major), static_cast<unsigned>(minor));
    return text;
}

std::wstring FormatInstallDate(int year, int month, int day) {
    wchar_t text[48];
    // Three ints of at most 11 characters each, two dashes and the NUL fit in 48 characters.
    swprintf(text, 48, L"%4d-%2d-%2d", year, month, day);
    return text;
}

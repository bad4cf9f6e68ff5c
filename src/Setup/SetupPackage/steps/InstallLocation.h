// Where the browser goes: the location recorded by an earlier install, or the default.
#pragma once

#include <windows.h>

#include <string>

#include "steps/PathBuffer.h"

// Reads the string value "InstallLocation" of `key` into `buffer`. `count` is the
// capacity in characters on entry and the characters stored (NUL included) on return,
// 0 for an empty value. Returns a Win32 error code: the query's own, or
// ERROR_INVALID_DATA for a value that is not a string, has an odd byte length or lacks
// its terminating NUL. REG_EXPAND_SZ is taken literally.
LONG QueryInstallLocation(HKEY key, wchar_t* buffer, DWORD* count);

// True when a successful QueryInstallLocation produced a non-empty directory: a value
// holding only its terminating NUL names no directory.
inline bool HasLocationText(const wchar_t* buffer, DWORD count) {
    return count != 0 && buffer[0] != L'\0';
}

// The previous install location if the uninstall entry names one, else the local
// application data folder + "\Vyr\VyrBrowserC\". False (out untouched) only when that
// folder is not available.
bool GetInstallLocation(std::wstring* out);

// The user's temporary folder, ending with a separator; empty when the system can't name one
// or its path does not fit a classic path.
#pragma once

#include <windows.h>

#include <string>

namespace win {

inline std::wstring TemporaryFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    return length > 0 && length <= MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

}  // namespace win

// Where a program may load DLLs from.
#pragma once

#include <windows.h>

namespace win {

// Limits every later DLL load (delay-loaded imports included) to the system folder, so a
// DLL planted beside the program (in a downloads or temporary folder, say) is never loaded,
// and takes the current folder out of the search. Call it first thing. False when the
// system offers no way to restrict the search to the system folder.
inline bool RestrictDllSearchToSystemFolder() {
    SetDllDirectoryW(L"");
    // Looked up rather than imported: Windows 7 has it only with its loader update.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    return setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace win

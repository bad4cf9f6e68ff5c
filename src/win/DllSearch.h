// Where a program may load DLLs from.
#pragma once

#include <windows.h>

namespace win {

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

// The system's SetDefaultDllDirectories, or null where it is missing (Vista; Windows 7
// without its loader update).
SetDefaultDllDirectoriesFn FindSetDefaultDllDirectories();

// Limits every later DLL load (delay-loaded imports included) to the system folder, so a
// DLL planted beside the program (in a downloads or temporary folder, say) is never loaded.
// Call it first thing, with FindSetDefaultDllDirectories(). Without that function (null, or
// when it fails) the current folder leaves the search and each delay-loaded DLL is loaded
// by its full path in the system folder.
void RestrictDllSearchToSystemFolder(SetDefaultDllDirectoriesFn setDefaultDllDirectories);

}  // namespace win

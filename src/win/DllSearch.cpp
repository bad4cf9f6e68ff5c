#include "win/DllSearch.h"

#include <delayimp.h>

#include <string>

namespace {

// `dllName` (plain ASCII, from the delay-import table) in the system folder; empty when
// the system folder is not known.
std::wstring SystemFolderPathOf(const char* dllName) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    std::wstring path(folder, length);
    path += L'\\';
    for (const char* c = dllName; *c; ++c) path += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return path;
}

// Delay-load notification: loads the DLL by its full path in the system folder, and has its
// own imports searched from there rather than from the program's folder.
FARPROC WINAPI LoadFromSystemFolder(unsigned notification, PDelayLoadInfo info) {
    if (notification != dliNotePreLoadLibrary) return nullptr;
    const std::wstring path = SystemFolderPathOf(info->szDll);
    if (path.empty()) return nullptr;
    return reinterpret_cast<FARPROC>(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

}  // namespace

namespace win {

SetDefaultDllDirectoriesFn FindSetDefaultDllDirectories() {
    return reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
}

void RestrictDllSearchToSystemFolder(SetDefaultDllDirectoriesFn setDefaultDllDirectories) {
    if (setDefaultDllDirectories && setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
    SetDllDirectoryW(L"");
    __pfnDliNotifyHook2 = LoadFromSystemFolder;
}

}  // namespace win

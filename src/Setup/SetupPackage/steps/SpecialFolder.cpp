#include "steps/SpecialFolder.h"

#include <windows.h>

#include <shlobj.h>

#include "win/ComPtr.h"

bool GetSpecialFolder(int csidl, std::wstring* path) {
    // The item list comes from the shell allocator, which is the COM task allocator.
    win::UniqueCoTaskMem<ITEMIDLIST> items;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, items.put()))) return false;
    wchar_t buffer[MAX_PATH + 1] = {};
    if (!SHGetPathFromIDListW(items.get(), buffer)) return false;
    path->assign(buffer);
    return true;
}

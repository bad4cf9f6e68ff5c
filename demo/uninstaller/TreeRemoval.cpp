#include "uninstaller/TreeRemoval.h"

#include <windows.h>

#include <cwchar>

#include "uninstaller/InstallFolder.h"
#include "win/Handles.h"

namespace {

bool IsDotEntry(const WIN32_FIND_DATAW& entry) {
    return std::wcscmp(entry.cFileName, L".") == 0 || std::wcscmp(entry.cFileName, L"..") == 0;
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// True when the folder is gone, or stays only because something is still in it.
bool RemoveFolderIfEmpty(const std::wstring& folder) {
    if (RemoveDirectoryW(folder.c_str())) return true;
    const DWORD error = GetLastError();
    return error == ERROR_DIR_NOT_EMPTY || IsMissing(error);
}

}  // namespace

bool DeleteProductFile(const std::wstring& path) {
    if (DeleteFileW(path.c_str()) || IsMissing(GetLastError())) return true;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return false;
    SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    return DeleteFileW(path.c_str()) != FALSE;
}

void RemoveTree(const std::wstring& folder, const std::wstring& spare, std::vector<std::wstring>* left) {
    WIN32_FIND_DATAW entry;
    {
        win::UniqueFind find(FindFirstFileW((folder + L"\\*").c_str(), &entry));
        if (!find) return;
        do {
            if (IsDotEntry(entry)) continue;
            const std::wstring path = folder + L"\\" + entry.cFileName;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT &&
                entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path, spare, left);
            else if (!SamePath(path, spare) && !DeleteProductFile(path))
                left->push_back(path);
        } while (FindNextFileW(find.get(), &entry));
    }
    if (!RemoveFolderIfEmpty(folder)) left->push_back(folder);
}

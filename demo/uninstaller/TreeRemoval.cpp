#include "uninstaller/TreeRemoval.h"

#include <windows.h>

#include "uninstaller/InstallFolder.h"
#include "win/Handles.h"

namespace {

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

bool ListFolder(const std::wstring& folder, std::vector<FolderEntry>* entries) {
    const bool separatorEnds = !folder.empty() && (folder.back() == L'\\' || folder.back() == L'/');
    WIN32_FIND_DATAW entry;
    win::UniqueFind find(FindFirstFileW((folder + (separatorEnds ? L"*" : L"\\*")).c_str(), &entry));
    if (!find) return false;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") entries->push_back({name, entry.dwFileAttributes});
    } while (FindNextFileW(find.get(), &entry));
    return true;
}

void RemoveTree(const std::wstring& folder, const std::wstring& spare, std::vector<std::wstring>* left) {
    std::vector<FolderEntry> entries;
    if (!ListFolder(folder, &entries)) return;
    for (const FolderEntry& entry : entries) {
        const std::wstring path = folder + L"\\" + entry.name;
        const bool isFolder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder && (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        if (isFolder)
            RemoveTree(path, spare, left);
        else if (!SamePath(path, spare) && !DeleteProductFile(path))
            left->push_back(path);
    }
    if (!RemoveFolderIfEmpty(folder)) left->push_back(folder);
}

/*
 * Removes a folder tree depth first without following links. RemoveTree checks what the top path
 * is. RemoveFolderTree lists each real folder with ListFolder, recurses into the subfolders
 * IsFolderToEnter accepts and deletes everything else through DeleteFileOrLink, then removes the
 * emptied folder. A failure never stops the walk: each path that stays is appended to `left` in
 * its DisplayPath form, and a path already missing counts as removed.
 */
#include "uninstaller/TreeRemoval.h"

#include <windows.h>

#include "engine/ListedFileRemoval.h"
#include "engine/LongPath.h"
#include "path/PathText.h"
#include "win/Handles.h"

namespace {

// Both codes mean nothing is at the path, so the removal treats them as success.
bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Removes the tree below a real folder, then the folder.
void RemoveFolderTree(const std::wstring& folder, std::vector<std::wstring>* left) {
    std::vector<FolderEntry> entries;
    // A folder that can't be listed is reported, its contents are left untouched, and removing the
    // folder itself isn't tried.
    if (!ListFolder(folder, &entries)) {
        left->push_back(DisplayPath(folder));
        return;
    }
    for (const FolderEntry& entry : entries) {
        const std::wstring path = folder + L"\\" + entry.name;
        if (IsFolderToEnter(entry.attributes))
            RemoveFolderTree(path, left);
        else if (!DeleteFileOrLink(path, entry.attributes))
            left->push_back(DisplayPath(path));
    }
    // Runs after the children so the folder is empty when it can be. If any child stayed,
    // RemoveDirectoryW fails and the folder is reported too, so one stuck file three levels down
    // adds the file and each folder above it.
    if (!RemoveDirectoryW(folder.c_str()) && !IsMissing(GetLastError())) left->push_back(DisplayPath(folder));
}

}  // namespace

bool ListFolder(const std::wstring& folder, std::vector<FolderEntry>* entries) {
    WIN32_FIND_DATAW entry;
    // The "*" pattern matches every entry. A failed first lookup, including one for a missing
    // folder, makes ListFolder return false.
    win::UniqueFind find(FindFirstFileW(JoinPath(folder, L"*").c_str(), &entry));
    if (!find) return false;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") entries->push_back({name, entry.dwFileAttributes});
    } while (FindNextFileW(find.get(), &entry));
    return true;
}

bool IsFolderToEnter(uint32_t attributes) {
    // A folder that is also a reparse point, such as a junction or symbolic link, is not entered,
    // so the walk stays inside the tree.
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void RemoveTree(const std::wstring& folder, std::vector<std::wstring>* left) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (!IsMissing(GetLastError())) left->push_back(DisplayPath(folder));
        return;
    }
    if (IsFolderToEnter(attributes))
        RemoveFolderTree(folder, left);
    else if (!DeleteFileOrLink(folder, attributes))
        left->push_back(DisplayPath(folder));
}

bool RemoveFileAt(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A path already gone counts as removed; any other failure to read its attributes counts as
    // left.
    if (attributes == INVALID_FILE_ATTRIBUTES) return IsMissing(GetLastError());
    return DeleteFileOrLink(path, attributes);
}

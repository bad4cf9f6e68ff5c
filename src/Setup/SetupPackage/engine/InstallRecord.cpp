/*
 * Keeps the install folder's list of written files. Begin clears the earlier install, writes a
 * fresh list holding the names that stayed, and then holds the list open for appending. Claim
 * appends a name before its file is written and frees the path; written_ remembers claimed names
 * case-blind, with slashes unified, so each name is listed once. Free deletes whatever is at a
 * path or, when that fails, lists the .tmp name and moves the file aside.
 */
#include "engine/InstallRecord.h"

#include <vector>

#include "engine/InstallLayout.h"
#include "engine/InstalledFilesList.h"
#include "engine/ListedFileRemoval.h"
#include "engine/LongPath.h"
#include "engine/OldFileRemoval.h"

namespace {

bool WriteAll(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    // A short write counts as a failure, not only a failed call.
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool CreateFoldersOf(const std::wstring& extendedFolder, const std::wstring& name) {
    for (const std::wstring& folder : FoldersOfName(name)) {
        const std::wstring path = ExtendedChildPath(extendedFolder, folder);
        // Creates each folder FoldersOfName gives for the name; a folder that already exists is
        // not an error.
        if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return true;
}

// Writes the list's whole text to a new file, then puts it in the list's place.
bool ReplaceList(const std::wstring& listPath, const std::string& text) {
    const std::wstring fresh = listPath + L".new";
    {
        win::UniqueFile file(
            CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        // Flushed and closed before the move, so the list that replaces the old one is complete on
        // disk.
        if (!file || !WriteAll(file.get(), text) || !FlushFileBuffers(file.get())) return false;
    }
    return MoveFileExW(fresh.c_str(), listPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

}  // namespace

bool InstallRecord::CaseBlindLess::operator()(const std::wstring& a, const std::wstring& b) const {
    // The last argument TRUE makes the comparison ignore case, so names that differ only in letter
    // case are one key.
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_LESS_THAN;
}

InstallRecord::InstallRecord(const std::wstring& installDir) : folder_(ExtendedFolderPath(installDir)) {}

std::wstring InstallRecord::Key(const std::wstring& name) {
    std::wstring key = name;
    for (wchar_t& c : key)
        if (c == L'/') c = L'\\';
    return key;
}

bool InstallRecord::Begin() {
    if (folder_.empty()) return false;
    const std::vector<std::wstring> staying = ClearEarlierInstall(folder_);
    std::string text = InstalledFilesHeader();
    for (const std::wstring& name : staying) text += InstalledFilesLine(name);
    const std::wstring listPath = ExtendedChildPath(folder_, kInstalledFilesList);
    if (!CreateFoldersOf(folder_, kInstalledFilesList) || !ReplaceList(listPath, text)) return false;
    list_.reset(CreateFileW(listPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    return list_.valid();
}

bool InstallRecord::MayWrite(const std::wstring& name) const {
    const bool exists = GetFileAttributesW(ExtendedChildPath(folder_, name).c_str()) != INVALID_FILE_ATTRIBUTES;
    return MayWriteRecord(IsProfileName(name), exists, written_.count(Key(name)) != 0);
}

bool InstallRecord::Claim(const std::wstring& name) {
    // A name already claimed is neither listed nor freed again, so a second Claim cannot delete
    // the file this install wrote.
    if (written_.count(Key(name))) return true;
    if (!Append(name)) return false;
    written_.insert(Key(name));
    return Free(name);
}

void InstallRecord::Remove(const std::wstring& name) { Free(name); }

bool InstallRecord::Append(const std::wstring& name) {
    if (!list_.valid()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return WriteAll(list_.get(), InstalledFilesLine(name));
}

bool InstallRecord::Free(const std::wstring& name) {
    const std::wstring path = ExtendedChildPath(folder_, name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Nothing there, or a real folder, which is not the product's to remove: creating the
    // file then fails.
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    if (DeleteFileOrLink(path, attributes)) return true;
    // The .tmp name is listed before the move, so a file that is moved aside is already on the
    // list for the next installer and the uninstaller.
    return Append(name + kMovedAsideSuffix) && MoveAside(path);
}

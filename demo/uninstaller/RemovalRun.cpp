#include "uninstaller/RemovalRun.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "engine/InstalledFilesList.h"
#include "engine/ListedFileRemoval.h"
#include "engine/LongPath.h"
#include "product/ProductFacts.h"
#include "uninstaller/FolderIdentity.h"
#include "uninstaller/InstallFolder.h"
#include "uninstaller/ShortcutTarget.h"
#include "uninstaller/TreeRemoval.h"
#include "win/Handles.h"

namespace {

constexpr wchar_t kCurrentUserPrefix[] = L"HKEY_CURRENT_USER\\";
// Without a list (deleted by hand), the names every install writes stand for it.
constexpr const wchar_t* kAlwaysInstalled[] = {kMainExecutable, kPackageFileName};

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH + 1] = {};
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH + 1, full, nullptr);
    return length > 0 && length <= MAX_PATH ? std::wstring(full, length) : path;
}

// Only a shortcut that leads into this install is the product's to touch: its target lies in
// the install folder as written, or in a folder that is the same on disk.
bool IsShortcutOfInstall(const std::wstring& shortcut, const std::wstring& installFolder) {
    if (!Exists(shortcut)) return false;
    const std::wstring target = FullPath(ShortcutTarget(shortcut));
    return IsBelowFolder(target, installFolder) || SameFolderOnDisk(InstallFolderOf(target), installFolder);
}

// The answer is not looked at: a shell that never pinned, or knows no such verb, has
// nothing to undo. No error box is shown either way.
void RequestUnpin(const std::wstring& shortcut, const std::wstring& verb) {
    SHELLEXECUTEINFOW request = {};
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_FLAG_NO_UI;
    request.lpVerb = verb.c_str();
    request.lpFile = shortcut.c_str();
    request.nShow = SW_HIDE;
    ShellExecuteExW(&request);
}

bool DeleteShortcut(const std::wstring& shortcut) {
    if (!RemoveFileAt(ExtendedLengthPath(shortcut))) return false;
    SHChangeNotify(SHCNE_DELETE, SHCNF_PATHW, shortcut.c_str(), nullptr);
    return true;
}

// A folder goes only when nothing is left in it; a link stays, since no list names it.
void RemoveEmptyFolder(const std::wstring& folder) {
    const std::wstring path = ExtendedLengthPath(folder);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return;
    if (RemoveDirectoryW(path.c_str())) SHChangeNotify(SHCNE_RMDIR, SHCNF_PATHW, folder.c_str(), nullptr);
}

std::vector<std::wstring> ListedOrAlwaysInstalled(const std::wstring& extendedFolder) {
    std::vector<std::wstring> names = ReadInstalledFiles(extendedFolder);
    if (names.empty()) names.assign(std::begin(kAlwaysInstalled), std::end(kAlwaysInstalled));
    return names;
}

void RemoveListedFiles(const std::wstring& installFolder, const std::wstring& spare, std::vector<std::wstring>* left) {
    const std::wstring folder = ExtendedFolderPath(installFolder);
    for (const std::wstring& name : ListedOrAlwaysInstalled(folder)) {
        if (IsProfileName(name) || SamePath(installFolder + name, spare)) continue;
        if (RemoveListedFile(folder, name) == ListedFileRemoval::Gone)
            RemoveEmptiedFolders(folder, name);
        else
            left->push_back(installFolder + name);
    }
}

void Carry(const Removal& removal, const std::wstring& installFolder, const UninstallEntry& entry,
           std::vector<std::wstring>* left) {
    switch (removal.action) {
        case RemovalAction::Unpin:
            if (IsShortcutOfInstall(removal.path, installFolder)) RequestUnpin(removal.path, removal.detail);
            return;
        case RemovalAction::DeleteShortcut:
            if (IsShortcutOfInstall(removal.path, installFolder) && !DeleteShortcut(removal.path))
                left->push_back(removal.path);
            return;
        case RemovalAction::RemoveListedFiles:
            RemoveListedFiles(removal.path, removal.detail, left);
            return;
        case RemovalAction::RemoveTree:
            RemoveTree(ExtendedLengthPath(removal.path), left);
            return;
        case RemovalAction::RemoveFile:
            if (!RemoveFileAt(ExtendedLengthPath(removal.path))) left->push_back(removal.path);
            return;
        case RemovalAction::RemoveEmptyFolder:
            RemoveEmptyFolder(removal.path);
            return;
        case RemovalAction::DeleteUninstallEntry:
            if (!DeleteUninstallEntryAsSeen(entry)) left->push_back(kCurrentUserPrefix + removal.path);
            return;
    }
}

}  // namespace

std::vector<std::wstring> CarryOut(const std::vector<Removal>& part, const std::wstring& installFolder,
                                   const UninstallEntry& entry) {
    std::vector<std::wstring> left;
    for (const Removal& removal : part) Carry(removal, installFolder, entry, &left);
    return left;
}

#include "uninstaller/RemovalRun.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "steps/UninstallKey.h"
#include "uninstaller/InstallFolder.h"
#include "uninstaller/ShortcutTarget.h"
#include "uninstaller/TreeRemoval.h"
#include "win/Handles.h"

namespace {

constexpr wchar_t kUninstallStringValueName[] = L"UninstallString";
constexpr wchar_t kCurrentUserPrefix[] = L"HKEY_CURRENT_USER\\";

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Only a shortcut that leads into this install is the product's to touch.
bool IsShortcutOfInstall(const std::wstring& shortcut, const std::wstring& installFolder) {
    return Exists(shortcut) && IsBelowFolder(ShortcutTarget(shortcut), installFolder);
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
    if (!DeleteProductFile(shortcut)) return false;
    SHChangeNotify(SHCNE_DELETE, SHCNF_PATHW, shortcut.c_str(), nullptr);
    return true;
}

void RemoveEmptyFolder(const std::wstring& folder) {
    if (RemoveDirectoryW(folder.c_str())) SHChangeNotify(SHCNE_RMDIR, SHCNF_PATHW, folder.c_str(), nullptr);
}

std::wstring ReadString(HKEY key, const wchar_t* name) {
    wchar_t data[MAX_PATH + 1] = {};
    DWORD size = sizeof data - sizeof data[0];
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return L"";
    return data;
}

// True when the entry is gone or belongs to another install (which keeps it).
bool DeleteUninstallEntry(const std::wstring& keyPath, const std::wstring& installFolder) {
    HKEY rawKey = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &rawKey) != ERROR_SUCCESS) return true;
    win::UniqueRegKey key(rawKey);
    const bool ours = EntryBelongsTo(ReadString(key.get(), kInstallLocationValueName),
                                     ReadString(key.get(), kUninstallStringValueName), installFolder);
    key.reset();
    return !ours || RegDeleteKeyW(HKEY_CURRENT_USER, keyPath.c_str()) == ERROR_SUCCESS;
}

void Carry(const Removal& removal, const std::wstring& installFolder, std::vector<std::wstring>* left) {
    switch (removal.action) {
        case RemovalAction::Unpin:
            if (IsShortcutOfInstall(removal.path, installFolder)) RequestUnpin(removal.path, removal.detail);
            return;
        case RemovalAction::DeleteShortcut:
            if (IsShortcutOfInstall(removal.path, installFolder) && !DeleteShortcut(removal.path))
                left->push_back(removal.path);
            return;
        case RemovalAction::ClearTree:
            RemoveTree(removal.path, removal.detail, left);
            return;
        case RemovalAction::RemoveFile:
            if (!DeleteProductFile(removal.path)) left->push_back(removal.path);
            return;
        case RemovalAction::RemoveEmptyFolder:
            RemoveEmptyFolder(removal.path);
            return;
        case RemovalAction::DeleteUninstallEntry:
            if (!DeleteUninstallEntry(removal.path, installFolder)) left->push_back(kCurrentUserPrefix + removal.path);
            return;
    }
}

}  // namespace

std::vector<std::wstring> CarryOut(const RemovalPlan& plan, const std::wstring& installFolder) {
    std::vector<std::wstring> left;
    for (const Removal& removal : plan.product) Carry(removal, installFolder, &left);
    if (!left.empty()) return left;
    for (const Removal& removal : plan.closing) Carry(removal, installFolder, &left);
    return left;
}

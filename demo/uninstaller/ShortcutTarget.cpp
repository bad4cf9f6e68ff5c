/*
 * Reads a shortcut's stored target path through the shell-link COM object, which is loaded from
 * the file via IPersistFile. SLGP_RAWPATH returns the path as stored. Any failed step gives "".
 */
#include "uninstaller/ShortcutTarget.h"

#include <windows.h>

#include <shlobj.h>

#include "win/ComPtr.h"

std::wstring ShortcutTarget(const std::wstring& shortcutFile) {
    IShellLinkW* rawLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&rawLink))))
        return L"";
    win::ComPtr<IShellLinkW> link(rawLink);
    IPersistFile* rawFile = nullptr;
    if (FAILED(link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile)))) return L"";
    win::ComPtr<IPersistFile> file(rawFile);
    if (FAILED(file.get()->Load(shortcutFile.c_str(), STGM_READ))) return L"";
    wchar_t target[MAX_PATH] = {};
    // GetPath returns S_FALSE when it has no path, and that counts as a failure here too.
    if (link.get()->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH) != S_OK) return L"";
    return target;
}

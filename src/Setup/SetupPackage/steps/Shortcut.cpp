/*
 * Creates a shell link through the COM ShellLink object and saves it through its IPersistFile
 * interface. It then notifies the shell of the folder and of the new file. Each failing HRESULT
 * becomes the thread's last error.
 */
#include "steps/Shortcut.h"

#include <windows.h>

#include <shlobj.h>
#include <shobjidl.h>

#include "path/PathText.h"
#include "win/ComPtr.h"

namespace {

// SHCNF_PATHW with the flag bit 0x2000 that the shell notifications here always carry.
constexpr UINT kNotifyPathFlags = SHCNF_PATHW | 0x2000;

bool Failed(HRESULT result) {
    if (SUCCEEDED(result)) return false;
    // The HRESULT is stored unchanged as the last error, not converted back to a Win32 code.
    SetLastError(static_cast<DWORD>(result));
    return true;
}

}  // namespace

bool CreateShortcut(const wchar_t* description, const wchar_t* target, const wchar_t* file) {
    if (target == nullptr || file == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    win::ComPtr<IShellLinkW> link;
    if (Failed(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.put()))))
        return false;
    win::ComPtr<IPersistFile> persist;
    if (Failed(link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.put())))) return false;
    if (Failed(link.get()->SetPath(target))) return false;
    if (description != nullptr && *description != L'\0' && Failed(link.get()->SetDescription(description)))
        return false;
    // TRUE makes the saved path the link's current file; an existing file at that path is
    // replaced.
    if (Failed(persist.get()->Save(file, TRUE))) return false;

    const std::wstring folder = FolderPartOf(file);
    SHChangeNotify(SHCNE_UPDATEDIR | SHCNE_MKDIR, kNotifyPathFlags, folder.c_str(), nullptr);
    SHChangeNotify(SHCNE_CREATE, kNotifyPathFlags, file, nullptr);
    return true;
}

// Steps 4, 5 and 6: start-menu, desktop and quick-launch shortcuts, and the pins.
#include <windows.h>

#include <shlobj.h>

#include <string>

#include "engine/DUduzoLogic.h"
#include "steps/PinRequest.h"
#include "steps/ProductFiles.h"
#include "steps/Shortcut.h"
#include "steps/ShortcutNames.h"
#include "steps/SpecialFolder.h"

namespace {

bool CreateBrowserShortcut(const std::wstring& installDir, const std::wstring& file) {
    return CreateShortcut(kProductDisplayName, (installDir + kMainExecutable).c_str(), file.c_str());
}

}  // namespace

int DUduzoLogic::CreateStartMenuShortcuts() {
    std::wstring programs;
    if (!GetSpecialFolder(CSIDL_PROGRAMS, &programs)) return FALSE;
    if (!CreateBrowserShortcut(installDir, programs + L"\\" + kBrowserShortcutName)) return FALSE;

    const std::wstring groupParent = programs + kGroupParentFolder;
    const std::wstring group = groupParent + kGroupFolder;
    SHCreateDirectory(nullptr, groupParent.c_str());
    SHCreateDirectory(nullptr, group.c_str());
    const std::wstring groupBrowserShortcut = group + kBrowserShortcutName;
    if (!CreateBrowserShortcut(installDir, groupBrowserShortcut)) return FALSE;
    if (!CreateShortcut(nullptr, (installDir + kUninstallerRelativePath).c_str(),
                        (group + kUninstallShortcutName).c_str()))
        return FALSE;
    RequestPin(L"startpin", groupBrowserShortcut);
    return TRUE;
}

int DUduzoLogic::CreateDesktopShortcut() {
    std::wstring desktop;
    if (!GetSpecialFolder(CSIDL_DESKTOPDIRECTORY, &desktop)) return FALSE;
    return CreateBrowserShortcut(installDir, desktop + L"\\" + kBrowserShortcutName) ? TRUE : FALSE;
}

int DUduzoLogic::CreateQuickLaunchShortcut() {
    std::wstring appData;
    if (!GetSpecialFolder(CSIDL_APPDATA, &appData)) return FALSE;
    const std::wstring quickLaunch = appData + kQuickLaunchFolder;
    SHCreateDirectory(nullptr, quickLaunch.c_str());
    const std::wstring shortcut = quickLaunch + kBrowserShortcutName;
    if (!CreateBrowserShortcut(installDir, shortcut)) return FALSE;
    RequestPin(L"taskbarpin", shortcut);
    return TRUE;
}

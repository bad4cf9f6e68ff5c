// Entry of the installer: restricts the DLL search, prepares and releases the window
// object's resources.
#include <windows.h>

#include "DllSearch.h"
#include "ui/InstallerWindow.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    RestrictDllSearchToSystemFolder();
    InstallerWindow* window = GetInstallerWindow();
    if (!window) return 1;
    CreateUiResources(window);
    DestroyUiResources(window);
    DeleteInstallerWindow();
    return 0;
}

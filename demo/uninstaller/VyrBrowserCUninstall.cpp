// The demo product's uninstaller: removes what the installer put there, and itself.
#include <windows.h>

#include "uninstaller/UninstallerProcess.h"
#include "win/DllSearch.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    win::RestrictDllSearchToSystemFolder(win::FindSetDefaultDllDirectories());
    return RunUninstaller(GetCommandLineW());
}

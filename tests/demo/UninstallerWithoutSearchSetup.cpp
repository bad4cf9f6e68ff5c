// The uninstaller's own code without its DLL-search set-up: the control run that shows a
// DLL planted beside the uninstaller would be loaded if the set-up were missing.
#include <windows.h>

#include "uninstaller/UninstallerProcess.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return RunUninstaller(GetCommandLineW()); }

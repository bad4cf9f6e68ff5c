// The installer's entry: restrict where DLLs load from, then run the process.
#include <windows.h>

#include "InstallerProcess.h"
#include "win/DllSearch.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    win::RestrictDllSearchToSystemFolder(win::FindSetDefaultDllDirectories());
    return RunInstallerProcess();
}

// The installer's entry: restrict where DLLs load from, then run the process.
#include <windows.h>

#include "InstallerProcess.h"
#include "LoadLibrarySearch.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    RestrictDllSearchToSystem();
    return RunInstallerProcess(instance);
}

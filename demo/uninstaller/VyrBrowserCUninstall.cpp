// Stand-in for the browser's uninstaller: it exists so the uninstall entry has a program to
// point at, and does nothing when started.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return 0; }

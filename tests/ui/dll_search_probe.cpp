// Sets up the DLL search as its argument says, then uses both delay-loaded system DLLs the
// way the installer does: a version block through the version library, GDI+ through the
// window object. "restricted": the installer's own set-up; "fallback": the same set-up
// where the system has no SetDefaultDllDirectories; anything else: no set-up at all.
// Exit code 0 when both worked, 2 when a call failed, 3 when a DLL without the real
// functions was loaded (the delay-load helper's exception).
#include <windows.h>

#include <cstdint>
#include <string>

#include "win/DllSearch.h"
#include "steps/FileVersion.h"
#include "ui/InstallerWindow.h"

namespace {

constexpr int kCallFailed = 2;
constexpr int kWrongDllLoaded = 3;

LONG WINAPI ExitOnException(EXCEPTION_POINTERS*) {
    ExitProcess(kWrongDllLoaded);
}

bool ReadsSystemFileVersion() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    const std::wstring kernel = std::wstring(folder, length) + L"\\kernel32.dll";
    uint32_t major = 0, minor = 0;
    return GetFileVersion(kernel.c_str(), &major, &minor) && major > 0;
}

bool StartsGdiplus() {
    InstallerWindow* window = GetInstallerWindow();
    const bool started = window && window->gdiplusToken;
    DeleteInstallerWindow();
    return started;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    SetUnhandledExceptionFilter(ExitOnException);
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"restricted") win::RestrictDllSearchToSystemFolder(win::FindSetDefaultDllDirectories());
    if (mode == L"fallback") win::RestrictDllSearchToSystemFolder(nullptr);
    const bool versionRead = ReadsSystemFileVersion();
    const bool gdiplusStarted = StartsGdiplus();
    return versionRead && gdiplusStarted ? 0 : kCallFailed;
}

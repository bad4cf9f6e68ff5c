// Reads and watches the uninstaller's message boxes for the round-trip tests, in the
// WindowProbe line format: "window found=1 pid=N visible=1 x= y= w= h= title=..." and one
// "child id=N class=C text=..." line per control. Actions:
//   (none)            describe the box titled with the uninstaller's title
//   exit-code         print "watching", wait until the box's process ends, print "exit=N"
//   hold FILE         open FILE without sharing its deletion, print "held", wait forever
//   close             close the box (as its close button does); exit 1 when there is none
#include <windows.h>

#include <cstdio>
#include <string>

#include "ProbeOutput.h"

namespace {

constexpr wchar_t kTitle[] = L"Vyr浏览器卸载程序";

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 500, &length);
    std::wstring flat;
    for (const wchar_t* c = text; *c; ++c) flat += (*c == L'\n' || *c == L'\r') ? L' ' : *c;
    return flat;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    wchar_t line[128];
    swprintf(line, 128, L"child id=%d class=%ls visible=%d text=", GetDlgCtrlID(child), className,
             IsWindowVisible(child) ? 1 : 0);
    Print(line + TextOf(child));
    return TRUE;
}

int Describe(HWND box) {
    if (!box) {
        Print(L"window found=0");
        return 0;
    }
    RECT frame = {};
    GetWindowRect(box, &frame);
    DWORD processId = 0;
    GetWindowThreadProcessId(box, &processId);
    wchar_t line[256];
    swprintf(line, 256, L"window found=1 pid=%lu visible=%d x=%ld y=%ld w=%ld h=%ld foreground=%d",
             static_cast<unsigned long>(processId), IsWindowVisible(box) ? 1 : 0, frame.left, frame.top,
             frame.right - frame.left, frame.bottom - frame.top, GetForegroundWindow() == box ? 1 : 0);
    Print(line + std::wstring(L" title=") + TextOf(box));
    EnumChildWindows(box, PrintChild, 0);
    return 0;
}

int WatchExit(HWND box) {
    DWORD processId = 0;
    if (!box || !GetWindowThreadProcessId(box, &processId)) return 1;
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (!process) return 1;
    Print(L"watching");
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    Print(L"exit=" + std::to_wstring(code));
    return 0;
}

int Hold(const wchar_t* file) {
    HANDLE held = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (held == INVALID_HANDLE_VALUE) return 1;
    Print(L"held");
    Sleep(INFINITE);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring action = argc > 1 ? argv[1] : L"";
    if (action == L"hold" && argc > 2) return Hold(argv[2]);
    HWND box = FindWindowW(nullptr, kTitle);
    if (action == L"exit-code") return WatchExit(box);
    if (action == L"close") return box && PostMessageW(box, WM_CLOSE, 0, 0) ? 0 : 1;
    return Describe(box);
}

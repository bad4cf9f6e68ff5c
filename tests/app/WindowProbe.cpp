// Prints what a person would see of the installer's window, for the window tests: the
// top-level window (title, frame, styles, region, the keyboard focus and whether focus cues
// are hidden) and each child (id, class, visibility, enabled state, place in the client
// area, text: the name a screen reader reads), plus the current cursor. One
// "key=value ..." line per object, UTF-8.
#include <windows.h>

#include <cstdio>
#include <string>

#include "ProbeOutput.h"

namespace {

constexpr wchar_t kTitle[] = L"Vyr浏览器安装/卸载程序";

std::wstring TextOf(HWND hwnd) {
    wchar_t text[512] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, sizeof text / sizeof text[0], reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 500, &length);
    std::wstring escaped;
    for (const wchar_t* c = text; *c; ++c) escaped += (*c == L'\n' || *c == L'\r') ? L' ' : *c;
    return escaped;
}

// The keyboard focus of the window's thread, or null.
HWND FocusOf(HWND window) {
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) return nullptr;
    return thread.hwndFocus;
}

// The control id of the window's keyboard focus: 0 for the window itself, -1 for none (or
// a window that is not the installer's).
int FocusedId(HWND window) {
    HWND focus = FocusOf(window);
    if (!focus) return -1;
    if (focus == window) return 0;
    return IsChild(window, focus) ? GetDlgCtrlID(focus) : -1;
}

// WM_QUERYUISTATE of the window (UISF_HIDEFOCUS 1: no focus cues), -1 when it does not answer.
long UiState(HWND window) {
    DWORD_PTR state = 0;
    if (!SendMessageTimeoutW(window, WM_QUERYUISTATE, 0, 0, SMTO_ABORTIFHUNG, 500, &state)) return -1;
    return static_cast<long>(state);
}

BOOL CALLBACK PrintChild(HWND child, LPARAM parentParam) {
    HWND parent = reinterpret_cast<HWND>(parentParam);
    if (GetParent(child) != parent) return TRUE;
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    RECT area = {};
    GetWindowRect(child, &area);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&area), 2);
    wchar_t line[256];
    DWORD_PTR checked = 0;
    if (lstrcmpiW(className, L"Button") == 0)
        SendMessageTimeoutW(child, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 500, &checked);
    swprintf(line, 256,
             L"child id=%d class=%ls visible=%d enabled=%d checked=%d x=%ld y=%ld w=%ld h=%ld exstyle=0x%lx text=",
             GetDlgCtrlID(child), className, IsWindowVisible(child) ? 1 : 0, IsWindowEnabled(child) ? 1 : 0,
             static_cast<int>(checked),
             area.left, area.top, area.right - area.left, area.bottom - area.top,
             static_cast<unsigned long>(GetWindowLongW(child, GWL_EXSTYLE)));
    Print(line + TextOf(child));
    return TRUE;
}

// Cursor handles are global, but their pictures live in the owning process: the handle
// tells which cursor object shows, not what it looks like.
void PrintCursor() {
    CURSORINFO info = {};
    info.cbSize = sizeof info;
    GetCursorInfo(&info);
    wchar_t line[128];
    swprintf(line, 128, L"cursor handle=%p screen=%ld,%ld", static_cast<void*>(info.hCursor), info.ptScreenPos.x,
             info.ptScreenPos.y);
    Print(line);
}

// Stands in for the web browser: appends the address it was asked to open to a file.
int Record(const wchar_t* file, const wchar_t* address) {
    FILE* out = _wfopen(file, L"a, ccs=UTF-8");
    if (!out) return 1;
    fwprintf(out, L"%ls\n", address);
    fclose(out);
    return 0;
}

struct OwnedDialogSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwnedDialog(HWND candidate, LPARAM searchParam) {
    auto* search = reinterpret_cast<OwnedDialogSearch*>(searchParam);
    wchar_t className[64] = {};
    GetClassNameW(candidate, className, 64);
    if (GetWindow(candidate, GW_OWNER) != search->owner || lstrcmpW(className, L"#32770") != 0) return TRUE;
    search->found = candidate;
    return FALSE;
}

// The dialog the installer window owns (the folder picker): its frame and the class of the
// control that has the keyboard focus.
int PrintOwnedDialog(HWND window) {
    OwnedDialogSearch search{window, nullptr};
    if (window) EnumWindows(FindOwnedDialog, reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
        Print(L"dialog found=0");
        return 0;
    }
    RECT frame = {};
    GetWindowRect(search.found, &frame);
    wchar_t focusClass[64] = L"none";
    if (HWND focus = FocusOf(search.found)) GetClassNameW(focus, focusClass, 64);
    wchar_t line[256];
    swprintf(line, 256, L"dialog found=1 visible=%d x=%ld y=%ld w=%ld h=%ld focus=%ls",
             IsWindowVisible(search.found) ? 1 : 0, frame.left, frame.top, frame.right - frame.left,
             frame.bottom - frame.top, focusClass);
    Print(line);
    return 0;
}

// Closes the window as soon as `file` exists: started beforehand, it closes within one poll
// of the file appearing, with no program start in between. Prints "waiting" once it polls.
int CloseWhenFileExists(HWND window, const wchar_t* file) {
    Print(L"waiting");
    while (GetFileAttributesW(file) == INVALID_FILE_ATTRIBUTES) Sleep(5);
    return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

// With arguments, acts instead of describing the window: "minimize" or "close" the
// installer window (WM_CLOSE, as Alt+F4 would send), "close-when FILE" exists, "dialog"
// describes the dialog it owns, "record FILE ADDRESS" stands in for a web browser.
int Act(HWND window, int argc, wchar_t** argv) {
    const std::wstring action = argv[1];
    if (action == L"record" && argc > 3) return Record(argv[2], argv[3]);
    if (action == L"dialog") return PrintOwnedDialog(window);
    if (!window) return 1;
    if (action == L"minimize") return ShowWindow(window, SW_MINIMIZE), 0;
    if (action == L"close") return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    if (action == L"close-when" && argc > 2) return CloseWhenFileExists(window, argv[2]);
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    HWND window = FindWindowW(nullptr, kTitle);
    if (argc > 1) return Act(window, argc, argv);
    if (!window) {
        Print(L"window found=0");
        return 0;
    }
    RECT frame = {}, client = {}, regionBox = {};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    const int regionKind = GetWindowRgnBox(window, &regionBox);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    wchar_t line[512];
    swprintf(line, 512,
             L"window found=1 class=%ls visible=%d x=%ld y=%ld w=%ld h=%ld cw=%ld ch=%ld style=0x%lx exstyle=0x%lx "
             L"region=%d rx=%ld ry=%ld rw=%ld rh=%ld foreground=%d iconic=%d focus=%d uistate=%ld",
             className, IsWindowVisible(window) ? 1 : 0, frame.left, frame.top, frame.right - frame.left,
             frame.bottom - frame.top, client.right, client.bottom,
             static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
             static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)), regionKind, regionBox.left,
             regionBox.top, regionBox.right - regionBox.left, regionBox.bottom - regionBox.top,
             GetForegroundWindow() == window ? 1 : 0, IsIconic(window) ? 1 : 0, FocusedId(window), UiState(window));
    Print(line + std::wstring(L" title=") + TextOf(window));
    EnumChildWindows(window, PrintChild, reinterpret_cast<LPARAM>(window));
    PrintCursor();
    return 0;
}

// Stand-in for the installed browser: while it runs it holds the browser's mutex and shows
// a small window naming the folder it runs from.
#include <windows.h>

#include <string>

#include "product/ProductFacts.h"
#include "win/Gdi.h"
#include "win/Handles.h"

namespace {

constexpr wchar_t kWindowClass[] = L"VyrBrowserCDemo";
constexpr wchar_t kWindowTitle[] = L"VyrBrowserC";

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassW(&windowClass) != 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    win::UniqueHandle mutex(CreateMutexW(nullptr, TRUE, kBrowserMutex));
    if (!RegisterWindowClass(instance)) return 1;

    win::UniqueWindow window(CreateWindowExW(0, kWindowClass, kWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                             CW_USEDEFAULT, 480, 120, nullptr, nullptr, instance, nullptr));
    if (!window) return 1;
    const std::wstring text = L"Running from " + ProgramFolder();
    win::UniqueWindow label(CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE, 12, 12, 440, 40,
                                            window.get(), nullptr, instance, nullptr));
    ShowWindow(window.get(), showCommand);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

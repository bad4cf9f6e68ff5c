/*
 * Builds the borderless top-level window in a fixed order: create, centre, subclass to
 * MainWindowProc, clip to a rounded region, and load the skin images. It then creates the
 * controls, the status lines and the hidden directory box before showing the window. The focus is
 * placed only after the window is visible, since PlaceKeyboardFocus does nothing for a hidden
 * window. ResizeMainWindow and SetMainWindowRegion keep the rounded region matched to the height.
 */
#include "ui/MainWindow.h"

#include <algorithm>

#include "ui/DirectoryBox.h"
#include "ui/FocusCue.h"
#include "ui/InstallerWindow.h"
#include "ui/KeyboardRouting.h"
#include "ui/MainWindowControls.h"
#include "ui/MainWindowLayout.h"
#include "ui/SkinImage.h"

namespace {

HWND CreateTopLevelWindow() {
    return CreateWindowExW(WS_EX_TOPMOST, kMainWindowClass, kMainWindowTitle, WS_POPUP, 0, 0, kWindowWidth,
                           kWindowHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void SetIcons(HWND hwnd) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (WPARAM which : {ICON_BIG, ICON_SMALL})
        SendMessageW(hwnd, WM_SETICON, which,
                     reinterpret_cast<LPARAM>(LoadIconW(instance, MAKEINTRESOURCEW(kMainWindowIconId))));
}

// Centres the window on the primary work area, kept inside it.
void CentreOnWorkArea(HWND hwnd) {
    RECT workArea = {};
    RECT frame = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    GetWindowRect(hwnd, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Example: a 0..1920 by 0..1040 work area and a 600x400 window give left 660 and top 320.
    int left = workArea.left + (workArea.right - workArea.left - width) / 2;
    int top = workArea.top + (workArea.bottom - workArea.top - height) / 2;
    // When the window is larger than the work area the max wins, pinning it to the area's left or
    // top edge.
    left = std::max(static_cast<int>(workArea.left), std::min(left, static_cast<int>(workArea.right) - width));
    top = std::max(static_cast<int>(workArea.top), std::min(top, static_cast<int>(workArea.bottom) - height));
    SetWindowPos(hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Subclass(InstallerWindow& window, HWND hwnd) {
    // Already subclassed: a second swap would store MainWindowProc as its own previous procedure.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == MainWindowProc) return;
    window.previousMainProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MainWindowProc)));
}

void LoadSkinImages(InstallerWindow& window) {
    HMODULE module = GetModuleHandleW(nullptr);
    for (int slot = 0; slot < kSkinImageCount; ++slot) window.images[slot] = LoadSkinImage(module, kSkinImageResourceIds[slot]);
}

void PlaceStatusImage(InstallerWindow& window) {
    Gdiplus::Image* background = window.images[kStartBackground].get();
    Gdiplus::Image* status = window.images[kProgress].get();
    // Centred across the start background; with a 600-wide background and a 200-wide status image,
    // x is 200.
    window.statusImageX = ImageWidth(background) / 2 - ImageWidth(status) / 2;
    window.statusImageY = kStatusImageCentreY - ImageHeight(status) / 2;
}

}  // namespace

bool CreateMainWindow(InstallerWindow* window) {
    if (!window) return false;
    HWND hwnd = CreateTopLevelWindow();
    if (!hwnd) return false;
    window->mainWindow = hwnd;
    SetIcons(hwnd);
    CentreOnWorkArea(hwnd);
    Subclass(*window, hwnd);
    SetMainWindowRegion(hwnd, kWindowHeight);
    LoadSkinImages(*window);
    PlaceStatusImage(*window);
    CreateMainWindowControls(*window);
    CreateStatusLines(*window);
    CreateDirectoryBox(*window);
    ShowWindow(window->directoryBox.get(), SW_HIDE);
    HideFocusCues(hwnd);  // until the keyboard is used
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    PlaceKeyboardFocus(*window, 0);
    // The browser watch runs until StartInstall stops it.
    SetTimer(hwnd, TIMER_BROWSER_WATCH, kBrowserWatchPeriodMs, nullptr);
    return true;
}

void SetMainWindowRegion(HWND hwnd, int height) {
    HRGN region = CreateRoundRectRgn(0, 0, kWindowWidth + 1, height + 1, kRegionCornerSize, kRegionCornerSize);
    // On success the system owns the region; only on failure is it deleted here.
    if (region && !SetWindowRgn(hwnd, region, TRUE)) DeleteObject(region);
}

void ResizeMainWindow(HWND hwnd, int height) {
    // The region shrinks or grows before the frame does, and the width and top-left stay as they
    // are.
    SetMainWindowRegion(hwnd, height);
    RECT frame = {};
    GetWindowRect(hwnd, &frame);
    SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// An owner-drawn BUTTON whose look is a vertical strip of frames (normal, mouse over,
// pressed), switched by a subclassing window procedure that follows the mouse.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <string>

struct SkinButton {
    int enabled = 1;          // while 0 the mouse does not change visualState
    int visualState = 1;      // 1 normal, 2 mouse over, 3 pressed, 4 disabled
    HWND hwnd = nullptr;
    WNDPROC previousProc = nullptr;
    HWND parent = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    Gdiplus::Bitmap* image = nullptr;  // not owned: one of the window's skin images
    int trackingMouse = 0;
    int controlId = 0;
    std::wstring caption;
    COLORREF textColors[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x999999};
    unsigned frameCount = 4;
};

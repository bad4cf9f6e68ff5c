// A 15x15 owner-drawn BUTTON drawn from a six-frame strip: unchecked normal, over,
// pressed, then checked normal, over, pressed.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>

struct SkinCheckBox {
    int checked = 0;      // the value last given with BM_SETCHECK
    int visualState = 0;  // 1..3 checked normal/over/pressed, 4..6 unchecked normal/over/pressed
    HWND hwnd = nullptr;
    WNDPROC previousProc = nullptr;
    HWND parent = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    std::unique_ptr<Gdiplus::Bitmap> image;  // the box's own copy of its strip
    int trackingMouse = 0;
};

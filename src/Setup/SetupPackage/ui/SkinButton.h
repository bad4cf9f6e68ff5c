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

// Puts a record into its initial state: no window, white captions (grey when disabled),
// enabled, normal, four frames.
void InitSkinButton(SkinButton* button);

// Creates the owner-drawn button (x, y, width x height) with control id `id` on `parent`,
// drawn from the three-frame strip `image`, and subclasses it. 1 on success, 0 when
// `parent` is not a window, `image` is null or the window cannot be created.
int CreateSkinButton(Gdiplus::Bitmap* image, HWND parent, SkinButton* button, int id, int x, int y, int width,
                     int height);

// The subclassing window procedure: follows the mouse into visualState (while enabled).
LRESULT CALLBACK SkinButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Draws the button into `dc` (its WM_DRAWITEM context): the piece of `background` behind
// it, the frame of its state and its caption. Nothing without dc, image or background.
void PaintSkinButton(SkinButton* button, HDC dc, Gdiplus::Image* background);

// Restores the class procedure, destroys the window and clears the record; the image
// belongs to the window object and is left alone.
void ReleaseSkinButton(SkinButton* button);

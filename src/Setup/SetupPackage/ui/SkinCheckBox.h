// A 15x15 owner-drawn BUTTON drawn from a six-frame strip: unchecked normal, over,
// pressed, then checked normal, over, pressed.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "ui/CheckBoxAccessibility.h"

struct SkinCheckBox {
    int checked = 0;      // the value last given with BM_SETCHECK
    int visualState = 0;  // 1..3 checked normal/over/pressed, 4..6 unchecked normal/over/pressed
    HWND hwnd = nullptr;
    WNDPROC previousProc = nullptr;
    HWND parent = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    std::unique_ptr<Gdiplus::Bitmap> image;  // the box's own copy of its strip
    int trackingMouse = 0;
    CheckBoxAnnotation annotation;  // role and state for screen readers
};

// Creates the 15x15 box with control id `id` at (x, y) on `parent`, loads its own copy of
// image 139, subclasses it and annotates it as a check box for screen readers; unchecked.
// 1 on success, 0 when `parent` is not a window or the window cannot be created. A missing
// image leaves a box that paints nothing.
int CreateSkinCheckBox(HWND parent, SkinCheckBox* box, int id, int x, int y);

// The subclassing window procedure: answers BM_GETCHECK/BM_SETCHECK from the record and
// follows the mouse into visualState; a new check state is announced to screen readers.
// The box never toggles itself.
LRESULT CALLBACK SkinCheckBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Draws the box into `dc` (its WM_DRAWITEM context): the piece of `background` behind it,
// then the frame of its state. Nothing without dc, image or background.
void PaintSkinCheckBox(SkinCheckBox* box, HDC dc, Gdiplus::Image* background);

// Drops the annotation, restores the class procedure, destroys the window, deletes the
// image and clears the record.
void ReleaseSkinCheckBox(SkinCheckBox* box);

// BM_GETCHECK of the box window.
LRESULT IsCheckBoxChecked(HWND box);

// What the skinned buttons and check boxes share: subclassing, mouse tracking, repaint
// and composing their picture off-screen.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "ui/OffscreenBuffer.h"
#include "ui/SkinFrames.h"

// Window style of every skinned control: a visible owner-drawn child button (0x5001000B).
constexpr DWORD kSkinControlStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;

// Stores `record` in the window's user data and makes `procedure` its window procedure;
// returns the procedure it replaced.
WNDPROC SubclassSkinControl(HWND window, void* record, WNDPROC procedure);

// Puts `previousProc` back as the window's procedure and destroys the window, when it
// still exists.
void UnsubclassAndDestroy(HWND window, WNDPROC previousProc);

// Asks for WM_MOUSEHOVER (after 10 ms at rest) and WM_MOUSELEAVE unless already asked;
// `trackingMouse` becomes 1 when the request is taken.
void ArmMouseTracking(HWND window, int& trackingMouse);

// Invalidates the whole control without erasing.
void RepaintSkinControl(HWND window);

// Place of a control in its parent's client area.
struct SkinControlPlace {
    int x, y, width, height;
};

// Into `buffer`: the piece of `background` at the control's place, then the band of
// `image` over it (nothing of the image when the band lies outside it).
void ComposeSkinControl(OffscreenBuffer& buffer, Gdiplus::Image* background, Gdiplus::Image* image,
                        const SkinControlPlace& place, FrameBand band);

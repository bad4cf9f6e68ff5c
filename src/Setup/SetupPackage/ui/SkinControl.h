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

// How a skinned control looks under the mouse.
enum class MouseLook { kNormal, kOver, kPressed };

// What one mouse message does to a skinned control: the look it takes, and whether it is
// repainted at once.
struct MouseStep {
    MouseLook look;
    bool repaint;
};

// For a mouse message: keeps the control's hover and leave tracking (`trackingMouse` is 1
// while WM_MOUSEHOVER and WM_MOUSELEAVE are asked for) and answers the step in `step`.
// False for other messages.
bool FollowSkinMouse(HWND window, UINT message, int& trackingMouse, MouseStep* step);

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

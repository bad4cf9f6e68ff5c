// The focus cue: a dotted rectangle drawn over a skinned control that has the keyboard
// focus, shown only once the keyboard has been used, so that a person using the mouse never
// sees it. The window's UI state (UISF_HIDEFOCUS) says the same to the system and to the
// controls; the window keeps its own record too, because a system set to always show
// keyboard cues never hides them.
#pragma once

#include <windows.h>

struct InstallerWindow;

// True when a control drawn with `itemState` (of its WM_DRAWITEM) shows the cue while its
// window's WM_QUERYUISTATE answers `uiState`.
bool ShowsFocusCue(UINT itemState, LRESULT uiState, bool keyboardUsed);

// Hides the cues of the main window and its controls (before it opens).
void HideFocusCues(HWND window);
// The keyboard is being used: shows the cue on the focused control.
void RevealFocusCues(InstallerWindow& window);

// Draws the cue `inset` pixels inside the item's rectangle when ShowsFocusCue says so.
void DrawFocusCue(const InstallerWindow& window, const DRAWITEMSTRUCT& item, int inset);

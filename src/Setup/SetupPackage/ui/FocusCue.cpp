/*
 * Decides whether to draw the keyboard focus rectangle of skinned controls and draws it, keeping
 * the window's keyboardUsed record alongside its UISF_HIDEFOCUS UI state.
 */
#include "ui/FocusCue.h"

#include "ui/InstallerWindow.h"

bool ShowsFocusCue(UINT itemState, LRESULT uiState, bool keyboardUsed) {
    // All four conditions must hold: keyboard use is recorded, the item is focused, the item does
    // not ask to hide its rectangle, and the window's UI state does not hide focus.
    return keyboardUsed && (itemState & ODS_FOCUS) && !(itemState & ODS_NOFOCUSRECT) && !(uiState & UISF_HIDEFOCUS);
}

void HideFocusCues(HWND window) { SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0); }

void RevealFocusCues(InstallerWindow& window) {
    // Acts once; after the first keyboard use the UI-state change is not sent again.
    if (window.keyboardUsed) return;
    window.keyboardUsed = 1;
    SendMessageW(window.mainWindow, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    // The focused control is invalidated so it redraws with its cue at once.
    if (HWND focus = GetFocus()) InvalidateRect(focus, nullptr, FALSE);
}

void DrawFocusCue(const InstallerWindow& window, const DRAWITEMSTRUCT& item, int inset) {
    const LRESULT uiState = SendMessageW(window.mainWindow, WM_QUERYUISTATE, 0, 0);
    if (!ShowsFocusCue(item.itemState, uiState, window.keyboardUsed != 0)) return;
    RECT area = item.rcItem;
    // Negative inflation shrinks the rectangle by inset on each side.
    InflateRect(&area, -inset, -inset);
    DrawFocusRect(item.hDC, &area);
}

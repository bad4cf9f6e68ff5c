#include "ui/KeyboardRouting.h"

#include <vector>

#include "ui/FocusCue.h"
#include "ui/InstallerWindow.h"
#include "ui/KeyboardRules.h"
#include "ui/MainWindowControls.h"
#include "ui/MainWindowLayout.h"

namespace {

bool IsReachable(HWND control) { return control && IsWindowVisible(control) && IsWindowEnabled(control); }

std::vector<int> ReachableControls(const InstallerWindow& window) {
    std::vector<int> reachable;
    for (int id : kReadingOrder)
        if (IsReachable(GetDlgItem(window.mainWindow, id))) reachable.push_back(id);
    return reachable;
}

// The focused control when the keyboard can reach it, else null. (The dialog class may
// hand the focus to a control that a page change has hidden.)
HWND FocusedControl(const InstallerWindow& window) {
    HWND focus = GetFocus();
    return focus && IsChild(window.mainWindow, focus) && IsReachable(focus) ? focus : nullptr;
}

FocusKind KindOfFocus(InstallerWindow& window) {
    HWND focus = FocusedControl(window);
    if (!focus) return FocusKind::kNone;
    if (focus == window.directoryBox.get()) return FocusKind::kDirectoryBox;
    if (FindCheckBox(window, focus)) return FocusKind::kCheckBox;
    return FindButton(window, GetDlgCtrlID(focus)) ? FocusKind::kButton : FocusKind::kNone;
}

void FocusControl(const InstallerWindow& window, int id) {
    HWND target = id ? GetDlgItem(window.mainWindow, id) : window.mainWindow;
    SetFocus(target);
    // Like the dialog manager, select the whole directory when the focus comes to it.
    if (id == IDC_DIRECTORY) SendMessageW(target, EM_SETSEL, 0, -1);
}

// Sends the main window the BN_CLICKED a click on the control sends.
void Press(const InstallerWindow& window, int id) {
    HWND control = GetDlgItem(window.mainWindow, id);
    if (!IsReachable(control)) return;
    SendMessageW(window.mainWindow, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// True when the key has been dealt with.
bool Carry(InstallerWindow& window, KeyAction action) {
    switch (action) {
    case KeyAction::kPassOn: return false;
    case KeyAction::kIgnore: break;
    case KeyAction::kFocusNext:
    case KeyAction::kFocusPrevious:
        FocusControl(window, NextTabStop(ReachableControls(window), FocusedId(window),
                                         action == KeyAction::kFocusPrevious));
        break;
    case KeyAction::kPressFocused: Press(window, FocusedId(window)); break;
    case KeyAction::kPressDefault: Press(window, IDC_EXPRESS_INSTALL); break;
    case KeyAction::kCloseWindow: SendMessageW(window.mainWindow, WM_CLOSE, 0, 0); break;
    }
    return true;
}

bool RouteKey(InstallerWindow& window, WPARAM virtualKey) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const KeyDecision decision =
        DecideKey(CurrentPage(window), static_cast<UINT>(virtualKey), shift, KindOfFocus(window));
    if (decision.revealsFocusCue) RevealFocusCues(window);
    return Carry(window, decision.action);
}

// A key going down: WM_KEYDOWN, or WM_SYSKEYDOWN without Alt, which the active window gets
// while no window has the focus.
bool IsKeyDown(const MSG& message) {
    constexpr LPARAM kAltDown = 1 << 29;
    return message.message == WM_KEYDOWN || (message.message == WM_SYSKEYDOWN && !(message.lParam & kAltDown));
}

}  // namespace

bool RouteKeyboardMessage(InstallerWindow& window, MSG& message) {
    HWND main = window.mainWindow;
    if (!main || !IsWindow(main) || (message.hwnd != main && !IsChild(main, message.hwnd))) return false;
    if (IsKeyDown(message) && RouteKey(window, message.wParam)) return true;
    return IsDialogMessageW(main, &message) != FALSE;
}

int FocusedId(const InstallerWindow& window) {
    HWND focus = FocusedControl(window);
    return focus ? GetDlgCtrlID(focus) : 0;
}

void PlaceKeyboardFocus(InstallerWindow& window, int focusedBefore) {
    if (!window.mainWindow || !IsWindowVisible(window.mainWindow)) return;
    ApplyVisibilityRule(window);  // the page's controls show before the focus is chosen
    const int target = FocusTarget(CurrentPage(window), ReachableControls(window), focusedBefore);
    if (target != FocusedId(window) || (target == 0 && GetFocus() != window.mainWindow)) FocusControl(window, target);
}

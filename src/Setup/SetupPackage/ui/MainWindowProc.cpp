// Messages of the main window: commands, timers, step reports, drawing, cursor and clicks.
#include <windowsx.h>

#include <algorithm>

#include "engine/InstallLog.h"
#include "engine/InstallStep.h"
#include "steps/ProductSite.h"
#include "steps/ShellOpen.h"
#include "ui/BrowserWatch.h"
#include "ui/DirectoryBox.h"
#include "ui/FailurePage.h"
#include "ui/FocusCue.h"
#include "ui/InstallProgress.h"
#include "ui/InstallerWindow.h"
#include "ui/KeyboardRouting.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowControls.h"
#include "ui/MainWindowLayout.h"
#include "ui/MainWindowPaint.h"
#include "ui/PageName.h"
#include "ui/LabelColors.h"
#include "ui/ShowPage.h"
#include "ui/SkinButton.h"
#include "ui/SkinCheckBox.h"

namespace {

// Sent as a WM_SYSCOMMAND, SC_MOVE combined with HTCAPTION makes the system start moving the
// window as if its caption had been grabbed. OnClick uses it for clicks on bare background, so the
// captionless skin can be dragged anywhere.
constexpr WPARAM kDragByCaption = SC_MOVE | HTCAPTION;
// The focus cue keeps clear of a button's edge; a check box is too small for that.
constexpr int kButtonFocusCueInset = 2;
constexpr int kCheckBoxFocusCueInset = 0;

// The main window is subclassed: every message not fully handled here goes on to the procedure
// kept in previousMainProc.
LRESULT PassOn(const InstallerWindow& window, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(window.previousMainProc, hwnd, message, wParam, lParam);
}

// Returned from the colour messages so the dialog and its buttons paint no background of their own
// and the skin drawn in WM_PAINT stays visible.
LRESULT NullBrush() { return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)); }

POINT ClientPointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Hidden controls never count as hit, so a click where a hidden label would sit falls through to
// the next test. GetWindowRect gives screen coordinates, so the point must be in screen
// coordinates too.
bool IsOverVisibleWindow(HWND control, POINT screenPoint) {
    RECT area = {};
    return IsWindowVisible(control) && GetWindowRect(control, &area) && PtInRect(&area, screenPoint);
}

// Mouse messages carry client coordinates; they are turned into screen coordinates here to match
// the label's window rectangle.
bool IsOverLabel(const InstallerWindow& window, LabelSlot slot, HWND hwnd, POINT clientPoint) {
    POINT screenPoint = clientPoint;
    ClientToScreen(hwnd, &screenPoint);
    return IsOverVisibleWindow(window.labels[slot].get(), screenPoint);
}

// True for EN_CHANGE, which is handled here; the box's other notices go on to the
// previous procedure.
bool OnDirectoryBoxNotice(InstallerWindow& window, WORD notice) {
    // Focus gain and loss repaint the free-space line but still return false, so those notices
    // reach the previous procedure as well.
    if (notice == EN_SETFOCUS || notice == EN_KILLFOCUS) RepaintFreeSpaceLine(window);
    if (notice != EN_CHANGE) return false;
    ValidateInstallDirectory(window);
    return true;
}

// True means the command was consumed. The custom-install command is consumed even when the
// licence box is unchecked, so it does nothing until the licence is agreed. The five check-box ids
// flip their own box, looked up by the same id.
bool OnCommand(InstallerWindow& window, HWND hwnd, WPARAM wParam) {
    const int id = LOWORD(wParam);
    switch (id) {
    case IDC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); return true;
    case IDC_EXPRESS_INSTALL: StartInstall(window); return true;
    case IDC_CUSTOM_INSTALL:
        if (IsBoxChecked(window, kBoxAgreeLicense)) ShowPage(window, Page::kOptions);
        return true;
    case IDC_HIDE_OPTIONS: ShowPage(window, Page::kStart); return true;
    case IDC_CHANGE_DIR: PickInstallDirectory(window); return true;
    case IDC_DESKTOP_SHORTCUT:
    case IDC_TASKBAR_PIN:
    case IDC_DEFAULT_BROWSER:
    case IDC_AGREE_LICENSE:
    case IDC_JOIN_UX: ToggleCheckBox(GetDlgItem(hwnd, id)); return true;
    // For an edit control's WM_COMMAND the high word of wParam carries its notification code.
    case IDC_DIRECTORY: return OnDirectoryBoxNotice(window, HIWORD(wParam));
    default: return false;
    }
}

// One tick of the animation that shrinks the window back to its start height, keeping its top edge
// (SWP_NOMOVE). From the options height of 464 the ticks give 444, 424, 404, then 400 (clamped by
// max). The next tick finds 400, not above kWindowHeight, stops the timer and sets the window
// region for the final height.
void OnShrinkTick(HWND hwnd) {
    RECT frame = {};
    GetWindowRect(hwnd, &frame);
    const int height = frame.bottom - frame.top;
    if (height > kWindowHeight) {
        SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, std::max(kWindowHeight, height - kShrinkStep),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    KillTimer(hwnd, TIMER_SHRINK);
    SetMainWindowRegion(hwnd, kWindowHeight);
}

// True when the timer was fully handled here.
bool OnTimer(InstallerWindow& window, HWND hwnd, WPARAM timerId) {
    switch (timerId) {
    case TIMER_BROWSER_WATCH: WatchBrowser(window); return true;
    case TIMER_SHRINK: OnShrinkTick(hwnd); return true;
    case TIMER_PROGRESS: OnProgressTick(window); return true;
    // The timer is stopped first so it fires only once. Returning false lets WM_TIMER also reach
    // the previous procedure after the window is destroyed.
    case TIMER_AUTO_CLOSE:
        KillTimer(hwnd, TIMER_AUTO_CLOSE);
        DestroyWindow(hwnd);
        return false;
    default: return false;
    }
}

LRESULT OnDrawItem(InstallerWindow& window, const DRAWITEMSTRUCT* item) {
    if (!item) return 0;
    if (item->CtlType != ODT_BUTTON) return 1;
    Gdiplus::Image* background = BackgroundBehind(window, static_cast<int>(item->CtlID));
    if (SkinButton* button = FindButton(window, static_cast<int>(item->CtlID))) {
        PaintSkinButton(button, item->hDC, background);
        DrawFocusCue(window, *item, kButtonFocusCueInset);
    } else if (SkinCheckBox* box = FindCheckBox(window, item->hwndItem)) {
        PaintSkinCheckBox(box, item->hDC, background);
        DrawFocusCue(window, *item, kCheckBoxFocusCueInset);
    }
    ApplyVisibilityRule(window);
    return 1;
}

// The licence label shows the hand cursor on every page. On the repeated-failure page the message
// is always consumed, and the hand appears only over the feedback link. On other pages the
// previous procedure handles the message.
LRESULT OnMouseMove(InstallerWindow& window, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point = ClientPointOf(lParam);
    if (IsOverLabel(window, kLabelLicense, hwnd, point)) {
        SetCursor(window.handCursor);
        return 0;
    }
    if (!window.failedAgain) return PassOn(window, hwnd, message, wParam, lParam);
    if (IsOnFeedbackLink(point, window.feedbackLinkSize)) SetCursor(window.handCursor);
    return 0;
}

// The tests run in this order and the first hit wins. Clicking an option's text flips its box,
// just as clicking the box would. The feedback link counts only on the repeated-failure page.
// Anything else drags the window.
void OnClick(InstallerWindow& window, HWND hwnd, LPARAM lParam) {
    const POINT point = ClientPointOf(lParam);
    if (IsOverLabel(window, kLabelLicense, hwnd, point))
        ShellOpen(kLicenseUrl);
    else if (IsOverLabel(window, kLabelDefaultBrowser, hwnd, point))
        ToggleCheckBox(CheckBoxWindow(window, kBoxDefaultBrowser));
    else if (IsOverLabel(window, kLabelDesktop, hwnd, point))
        ToggleCheckBox(CheckBoxWindow(window, kBoxDesktopShortcut));
    else if (IsOverLabel(window, kLabelTaskbar, hwnd, point))
        ToggleCheckBox(CheckBoxWindow(window, kBoxTaskbarPin));
    else if (window.failedAgain && IsOnFeedbackLink(point, window.feedbackLinkSize))
        ShellOpen(kForumUrl);
    else
        SendMessageW(hwnd, WM_SYSCOMMAND, kDragByCaption, lParam);
}

// The brush from ColorLabel goes back to the static control. FitLabelOnce is called on every
// colour request but places each label only the first time.
LRESULT OnLabelColors(InstallerWindow& window, HDC dc, HWND label) {
    const HBRUSH brush = ColorLabel(window, dc, label);
    FitLabelOnce(window, label);
    return reinterpret_cast<LRESULT>(brush);
}

}  // namespace

// The shared window state comes from GetInstallerWindow. Until it exists, every message goes to
// DefWindowProcW.
LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    InstallerWindow* window = GetInstallerWindow();
    if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        LogWindowClosed(PageName(*window));
        // All four timers are stopped and the quit message posted, so the message loop ends once
        // the window is gone.
        for (UINT_PTR timer : {TIMER_BROWSER_WATCH, TIMER_SHRINK, TIMER_AUTO_CLOSE, TIMER_PROGRESS})
            KillTimer(hwnd, timer);
        PostQuitMessage(0);
        return PassOn(*window, hwnd, message, wParam, lParam);
    case WM_PAINT:
        PaintMainWindow(*window, hwnd);
        return 0;
    // The close button reaches here through the WM_CLOSE that OnCommand sends.
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return PassOn(*window, hwnd, message, wParam, lParam);
    case WM_DRAWITEM:
        return OnDrawItem(*window, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_COMMAND: {
        // The focused control is read before the command can show or hide controls, then passed to
        // PlaceKeyboardFocus afterwards. This happens only for commands handled here.
        const int focused = FocusedId(*window);
        if (!OnCommand(*window, hwnd, wParam)) return PassOn(*window, hwnd, message, wParam, lParam);
        PlaceKeyboardFocus(*window, focused);
        return 0;
    }
    case WM_TIMER:
        return OnTimer(*window, hwnd, wParam) ? 0 : PassOn(*window, hwnd, message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
        return OnLabelColors(*window, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    // Transparent text with a null brush keeps the buttons from painting over the skin behind
    // them.
    case WM_CTLCOLORBTN:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return NullBrush();
    case WM_CTLCOLORDLG:
        return NullBrush();
    case WM_MOUSEMOVE:
        return OnMouseMove(*window, hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnClick(*window, hwnd, lParam);
        return 0;
    // Step reports from the install get the same focus handling as commands, since they too can
    // change the page.
    case WM_SETUP_STEP: {
        const int focused = FocusedId(*window);
        OnStepReport(*window, wParam, lParam);
        PlaceKeyboardFocus(*window, focused);
        return 0;
    }
    default:
        return PassOn(*window, hwnd, message, wParam, lParam);
    }
}

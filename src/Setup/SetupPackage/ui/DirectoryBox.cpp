/*
 * Builds the options page's install-directory edit box and checks its text. CreateDirectoryBox
 * makes the box and subclasses it with DirectoryBoxProc, which insets the text and draws the frame
 * while passing every other message to the saved procedure; it then fills the box with the
 * proposed location. PickInstallDirectory writes a picked folder plus the product folder into the
 * box. ValidateInstallDirectory gathers path, permission and free-space facts, judges them, and
 * updates the express-install button and the free-space line.
 */
#include "ui/DirectoryBox.h"

#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "engine/PackageFile.h"
#include "steps/InstallLocation.h"
#include "steps/InstallPathRules.h"
#include "steps/WritePermission.h"
#include "ui/DirectoryVerdict.h"
#include "ui/InstallerWindow.h"
#include "ui/MainWindowLayout.h"
#include "win/ComPtr.h"

namespace {

constexpr wchar_t kPickerTitle[] = L"请选择安装目录：";
constexpr wchar_t kProductFolder[] = L"\\VyrBrowserC";
constexpr UINT kPickerFlags = BIF_NEWDIALOGSTYLE | BIF_DONTGOBELOWDOMAIN;
constexpr int kTextInset = 5;
constexpr int kDriveRootLength = 3;  // "C:\" or "C:/"

enum ButtonVisualState { kButtonEnabledState = 1, kButtonDisabledState = 4 };

// Answers WM_NCCALCSIZE by narrowing the proposed client rectangle by kTextInset on each side and
// centring one text line vertically. For example, a 24-pixel-high area with a 16-pixel font loses
// 4 pixels at the top and 4 at the bottom.
void InsetTextArea(HWND box, RECT& proposed) {
    HDC dc = GetDC(box);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    ReleaseDC(box, dc);
    proposed.left += kTextInset;
    proposed.right -= kTextInset;
    const int margin = (proposed.bottom - proposed.top - metrics.tmHeight) / 2;
    proposed.top += margin;
    proposed.bottom -= margin;
}

void DrawFrame(HWND box, HBRUSH brush) {
    HDC dc = GetWindowDC(box);
    RECT frame = {};
    GetWindowRect(box, &frame);
    // The window DC's origin is the window's own top-left corner, so the screen rectangle is moved
    // to 0,0 before framing.
    OffsetRect(&frame, -frame.left, -frame.top);
    FrameRect(dc, &frame, brush);
    ReleaseDC(box, dc);
}

DirectoryFacts GatherFacts(wchar_t (&path)[kPathBufferLength]) {
    DirectoryFacts facts;
    facts.validPath = IsValidInstallPath(path);
    if (!facts.validPath) return facts;
    // Each check stops at its first failure and leaves the later facts at their defaults, which
    // the verdict never reads once an earlier check refuses.
    facts.writable = HasWritePermission(path);
    if (!facts.writable) return facts;
    // Keeps only the first kDriveRootLength characters, such as C:\, so the free space is asked of
    // the drive root; the full path is not used after this.
    path[kDriveRootLength] = L'\0';
    ULARGE_INTEGER freeToCaller = {};
    // If the query fails, freeToCaller stays 0 and freeSpaceKnown is false.
    facts.freeSpaceKnown = GetDiskFreeSpaceExW(path, &freeToCaller, nullptr, nullptr) != FALSE;
    facts.freeBytes = freeToCaller.QuadPart;
    facts.neededBytes = CarriedPackageNeeds();
    return facts;
}

void EnableExpressInstall(InstallerWindow& window, bool enable) {
    SkinButton* button = window.buttons[kButtonExpressInstall].get();
    if (!button) return;
    // The skin's own enabled flag and visual state are kept in step with the window's enabled
    // state, and then the button is invalidated so it repaints.
    button->enabled = enable ? 1 : 0;
    button->visualState = enable ? kButtonEnabledState : kButtonDisabledState;
    EnableWindow(button->hwnd, enable);
    InvalidateRect(button->hwnd, nullptr, FALSE);
}

void ShowVerdict(InstallerWindow& window, const std::wstring& message) {
    SetWindowTextW(window.freeSpaceLine.get(), message.c_str());
    RepaintFreeSpaceLine(window);
}

}  // namespace

void RepaintFreeSpaceLine(InstallerWindow& window) {
    RECT area = {};
    GetWindowRect(window.freeSpaceLine.get(), &area);
    // The line's screen rectangle is mapped into main-window client coordinates as two corner
    // points, so only the skin under the line is invalidated.
    MapWindowPoints(HWND_DESKTOP, window.mainWindow, reinterpret_cast<POINT*>(&area), 2);
    InvalidateRect(window.mainWindow, &area, FALSE);
}

bool CreateDirectoryBox(InstallerWindow& window) {
    HWND box = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, kDirectoryBoxCreatePos.x,
                               kDirectoryBoxCreatePos.y, kDirectoryBoxSize.cx, kDirectoryBoxSize.cy,
                               window.mainWindow, reinterpret_cast<HMENU>(IDC_DIRECTORY), GetModuleHandleW(nullptr),
                               nullptr);
    if (!box) return false;
    window.directoryBox.reset(box);
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(window.normalFont.get()), TRUE);
    // Subclasses only once. If the procedure is already DirectoryBoxProc, the saved predecessor is
    // kept, because saving DirectoryBoxProc as its own predecessor would make it forward to
    // itself.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(box, GWLP_WNDPROC)) != DirectoryBoxProc)
        window.previousDirectoryBoxProc =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DirectoryBoxProc)));
    SendMessageW(box, EM_LIMITTEXT, kDirectoryTextLimit, 0);
    // SWP_FRAMECHANGED sends WM_NCCALCSIZE again, now through the subclassed procedure, so the
    // inset takes effect when the box is moved from its creation position to its final one.
    SetWindowPos(box, nullptr, kDirectoryBoxPos.x, kDirectoryBoxPos.y, kDirectoryBoxSize.cx, kDirectoryBoxSize.cy,
                 SWP_NOZORDER | SWP_FRAMECHANGED);
    std::wstring proposed;
    GetInstallLocation(&proposed);
    SetWindowTextW(box, proposed.c_str());
    return true;
}

LRESULT CALLBACK DirectoryBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    InstallerWindow* window = GetInstallerWindow();
    // Without the installer window there is no saved procedure to forward to, so the default
    // procedure handles the message.
    if (!window) return DefWindowProcW(box, message, wParam, lParam);
    switch (message) {
    case WM_NCCALCSIZE:
        InsetTextArea(box, *reinterpret_cast<RECT*>(lParam));
        return 0;
    case WM_NCPAINT:
        DrawFrame(box, window->frameBrush.get());
        return 0;
    default:
        return CallWindowProcW(window->previousDirectoryBoxProc, box, message, wParam, lParam);
    }
}

void AppendProductFolder(wchar_t (&path)[kPathBufferLength]) {
    // wcsnlen finds an unterminated buffer (its length equals the capacity), and such a buffer is
    // left alone. room keeps one slot for the terminator: with 250 characters present, room is 10,
    // so only 10 of the 12 appended characters are copied.
    const size_t length = wcsnlen(path, kPathBufferLength);
    if (length == kPathBufferLength) return;
    const size_t room = kPathBufferLength - 1 - length;
    const size_t copied = std::min(room, std::wcslen(kProductFolder));
    std::wmemcpy(path + length, kProductFolder, copied);
    path[length + copied] = L'\0';
}

void PickInstallDirectory(InstallerWindow& window) {
    wchar_t path[kPathBufferLength] = {};
    BROWSEINFOW request = {};
    request.hwndOwner = window.mainWindow;
    request.pszDisplayName = path;
    request.lpszTitle = kPickerTitle;
    request.ulFlags = kPickerFlags;
    win::UniqueCoTaskMem<ITEMIDLIST> picked(SHBrowseForFolderW(&request));
    if (!picked || !SHGetPathFromIDListW(picked.get(), path)) return;
    AppendProductFolder(path);
    SetWindowTextW(window.directoryBox.get(), path);
}

void ValidateInstallDirectory(InstallerWindow& window) {
    wchar_t path[kPathBufferLength] = {};
    GetWindowTextW(window.directoryBox.get(), path, kDirectoryTextLimit);
    const DirectoryVerdict verdict = JudgeInstallDirectory(GatherFacts(path));
    window.directoryValid = verdict.usable ? 1 : 0;
    // The button needs both a usable directory and no running browser, while directoryValid
    // records the verdict alone.
    EnableExpressInstall(window, !window.browserRunning && verdict.usable);
    ShowVerdict(window, verdict.message);
}

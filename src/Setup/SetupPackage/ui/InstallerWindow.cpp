/*
 * Owns the one InstallerWindow object and the lifetime of what it holds. GetInstallerWindow
 * creates it lazily and starts GDI+, and CreateUiResources adds the font, cursor and brush.
 * DestroyUiResources undoes the subclassing and frees every image and control, and
 * DeleteInstallerWindow then shuts GDI+ down and frees the object, so the calls run in that order.
 */
#include "ui/InstallerWindow.h"

#include <new>

#include "ui/SkinColors.h"

const int kSkinImageResourceIds[kSkinImageCount] = {130, 136, 134, 151, 131, 140, 132, 152, 147, 149};

namespace {

InstallerWindow* g_installerWindow = nullptr;

constexpr int kLabelOffset = 2;
constexpr int kFontHeight = 12;

HFONT CreateNormalFont() {
    return CreateFontW(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体");
}

// Puts the replaced procedure back only while the window still exists, and clears the stored
// pointer so a second call does nothing.
void RestoreProcedure(HWND window, WNDPROC& previous) {
    if (previous && IsWindow(window)) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    previous = nullptr;
}

}  // namespace

InstallerWindow* GetInstallerWindow() {
    // Later calls return the same object; after DeleteInstallerWindow the next call builds a new
    // one.
    if (g_installerWindow) return g_installerWindow;
    g_installerWindow = new (std::nothrow) InstallerWindow();
    if (g_installerWindow) {
        Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback, background thread
        Gdiplus::GdiplusStartup(&g_installerWindow->gdiplusToken, &input, nullptr);
    }
    return g_installerWindow;
}

void DeleteInstallerWindow() {
    if (!g_installerWindow) return;
    // Every image must be gone before GDI+ shuts down.
    DestroyUiResources(g_installerWindow);
    // Shutdown runs only when startup left a token.
    if (g_installerWindow->gdiplusToken) Gdiplus::GdiplusShutdown(g_installerWindow->gdiplusToken);
    delete g_installerWindow;
    g_installerWindow = nullptr;
}

void CreateUiResources(InstallerWindow* window) {
    window->labelOffset = kLabelOffset;
    window->normalFont.reset(CreateNormalFont());
    window->handCursor = LoadCursorW(nullptr, IDC_HAND);
    window->frameBrush.reset(CreateSolidBrush(kDirectoryFrameGreyBlue));
}

void DestroyUiResources(InstallerWindow* window) {
    RestoreProcedure(window->mainWindow, window->previousMainProc);
    window->normalFont.reset();
    window->frameBrush.reset();
    window->handCursor = nullptr;
    for (auto& image : window->images) image.reset();
    // Buttons and check boxes go through their Release calls before their records are freed.
    for (auto& button : window->buttons) {
        if (button) ReleaseSkinButton(button.get());
        button.reset();
    }
    for (auto& box : window->checkBoxes) {
        if (box) ReleaseSkinCheckBox(box.get());
        box.reset();
    }
    for (auto& label : window->labels) label.reset();
    // The directory box gets its own procedure back before its handle is reset.
    RestoreProcedure(window->directoryBox.get(), window->previousDirectoryBoxProc);
    window->directoryBox.reset();
    window->freeSpaceLine.reset();
    window->browserWarning.reset();
}

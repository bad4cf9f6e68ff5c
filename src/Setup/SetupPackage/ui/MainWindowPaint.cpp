#include "ui/MainWindowPaint.h"

#include "ui/FailureTexts.h"
#include "ui/OffscreenBuffer.h"
#include "ui/ProgressBar.h"
#include "ui/SkinImage.h"
#include "win/DeviceContext.h"

namespace {

constexpr POINT kDirectoryFieldOrigin = {11, 315};
constexpr SIZE kDefaultPageSize = {600, 400};

Gdiplus::Bitmap* Image(InstallerWindow& window, SkinImageSlot slot) { return window.images[slot].get(); }

// Draws an image whole, 1:1, with its top-left corner at (x, y).
void DrawWhole(Gdiplus::Graphics& graphics, Gdiplus::Image* image, int x, int y) {
    const int width = ImageWidth(image), height = ImageHeight(image);
    DrawSkinImage(graphics, image, x, y, width, height, 0, 0, width, height);
}

// The status image of the page: progress while installing, the finished image after.
Gdiplus::Bitmap* StatusImage(InstallerWindow& window) {
    if (window.installing) return Image(window, kProgress);
    if (window.finished) return Image(window, kFinished);
    return nullptr;
}

// The options page makes the window taller than its skin; the skin's bottom row, a plain
// band, is carried on down so the extra strip is not left unpainted.
void ExtendBottomRow(HDC dc, const OffscreenBuffer& buffer, int width, int height, int clientHeight) {
    if (clientHeight > height)
        StretchBlt(dc, 0, height, width, clientHeight - height, buffer.dc(), 0, height - 1, width, 1, SRCCOPY);
}

// The page without its texts, composed off-screen and copied to the client area.
void PaintSkin(InstallerWindow& window, HDC dc, int clientHeight) {
    Gdiplus::Bitmap* options = Image(window, kOptionsBackground);
    const int width = options ? ImageWidth(options) : kDefaultPageSize.cx;
    const int height = options ? ImageHeight(options) : kDefaultPageSize.cy;
    OffscreenBuffer buffer(dc, width, height);
    if (!buffer.ready()) return;
    Gdiplus::Graphics& graphics = buffer.graphics();
    if (window.optionsShown) {
        DrawWhole(graphics, options, 0, 0);
        DrawWhole(graphics, Image(window, kDirectoryField), kDirectoryFieldOrigin.x, kDirectoryFieldOrigin.y);
    } else {
        DrawWhole(graphics, Image(window, kStartBackground), 0, 0);
    }
    DrawWhole(graphics, StatusImage(window), window.statusImageX, window.statusImageY);
    PaintProgressBar(window, buffer.dc());
    buffer.CopyTo(dc, 0, 0);
    ExtendBottomRow(dc, buffer, width, height, clientHeight);
}

void PaintTexts(InstallerWindow& window, HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    win::SelectedObject font(dc, window.normalFont.get());
    PaintFailureTexts(window, dc);
}

}  // namespace

void PaintMainWindow(InstallerWindow& window, HWND mainWindow) {
    win::PaintSession paint(mainWindow);
    if (!paint.dc()) return;
    RECT client = {};
    GetClientRect(mainWindow, &client);
    PaintSkin(window, paint.dc(), client.bottom);
    PaintTexts(window, paint.dc());
}

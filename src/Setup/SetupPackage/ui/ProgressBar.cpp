/*
 * Works out and paints the slim bar under the progress plate. RefreshProgressBar reads the
 * worker's decoded and total counters, turns them into a pixel fill and keeps it in progressFill.
 * PaintProgressBar draws that stored fill in green during the page paint. The bar's rectangle is
 * always worked out from the progress image, so it is the same on the finished page.
 */
#include "ui/ProgressBar.h"

#include <algorithm>
#include <cstdint>

#include "engine/DecodeProgress.h"
#include "ui/InstallerWindow.h"
#include "ui/SkinColors.h"
#include "ui/SkinImage.h"
#include "win/Gdi.h"

namespace {

// The bar: as wide as the progress plate, a gap below it.
constexpr int kGapBelowPlate = 6;
constexpr int kBarHeight = 4;
// The share of the bar the steps after the decoding fill.
constexpr int kStepsSliverPercent = 4;

RECT ProgressBarRect(const InstallerWindow& window) {
    Gdiplus::Image* plate = window.images[kProgress].get();
    const int top = window.statusImageY + ImageHeight(plate) + kGapBelowPlate;
    return {window.statusImageX, top, window.statusImageX + ImageWidth(plate), top + kBarHeight};
}

}  // namespace

int ProgressBarFill(int width, size_t decoded, size_t total, bool finished) {
    if (finished) return width;
    if (total == 0 || width <= 0) return 0;
    // For a bar 200 pixels wide: 200 - 200*4/100 = 192 pixels for decoding. With 50 of 100 bytes
    // decoded the fill is 96, and finished fills all 200.
    const int decodingWidth = width - width * kStepsSliverPercent / 100;
    // The product is taken in 64 bits so large byte counts do not overflow, and decoded is clamped
    // to total.
    return static_cast<int>(uint64_t{std::min(decoded, total)} * decodingWidth / total);
}

void RefreshProgressBar(InstallerWindow& window, const DecodeProgress& progress) {
    const RECT bar = ProgressBarRect(window);
    const int fill = ProgressBarFill(bar.right - bar.left, progress.decoded.load(std::memory_order_relaxed),
                                     progress.total.load(std::memory_order_relaxed), window.finished != 0);
    // An unchanged fill causes no repaint, so timer ticks between changes cost nothing.
    if (fill == window.progressFill) return;
    window.progressFill = fill;
    InvalidateRect(window.mainWindow, &bar, FALSE);
}

void PaintProgressBar(const InstallerWindow& window, HDC dc) {
    if (!window.installing && !window.finished) return;
    RECT filled = ProgressBarRect(window);
    filled.right = filled.left + window.progressFill;
    win::UniqueBrush green(CreateSolidBrush(kSkinGreen));
    if (green) FillRect(dc, &filled, green.get());
}

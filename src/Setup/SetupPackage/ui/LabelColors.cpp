/*
 * Answers WM_CTLCOLORSTATIC for labels. The free-space line turns red while the directory is
 * invalid and the browser warning turns red while the browser runs, and every label draws
 * transparently over the skin.
 */
#include "ui/LabelColors.h"

#include "ui/SkinColors.h"

std::optional<COLORREF> LabelTextColor(const InstallerWindow& window, HWND label) {
    if (label && label == window.freeSpaceLine.get() && !window.directoryValid) return kWarningRed;
    if (label && label == window.browserWarning.get() && window.browserRunning) return kWarningRed;
    return std::nullopt;
}

HBRUSH ColorLabel(InstallerWindow& window, HDC dc, HWND label) {
    SetBkMode(dc, TRANSPARENT);
    if (window.normalFont) SelectObject(dc, window.normalFont.get());
    if (std::optional<COLORREF> colour = LabelTextColor(window, label)) SetTextColor(dc, *colour);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

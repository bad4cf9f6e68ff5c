/*
 * Switches the window between its pages. SetPageFlags first sets the flags that CurrentPage and
 * painting read; each case then shows or hides that page's controls and invalidates what changed.
 * Start and options resize the window and repaint it whole. Installing and finished repaint only
 * the status image's area. Failure hands the texts to ShowInstallFailure.
 */
#include "ui/ShowPage.h"

#include "ui/FailurePage.h"
#include "ui/InstallerWindow.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowControls.h"
#include "ui/MainWindowLayout.h"
#include "ui/SkinImage.h"

namespace {

// The area is taken from the progress image's size at the status image's position, so only that
// part of the page is redrawn.
void InvalidateStatusImage(InstallerWindow& window) {
    Gdiplus::Image* image = window.images[kProgress].get();
    const RECT area = {window.statusImageX, window.statusImageY, window.statusImageX + ImageWidth(image),
                       window.statusImageY + ImageHeight(image)};
    InvalidateRect(window.mainWindow, &area, FALSE);
}

void SetPageFlags(InstallerWindow& window, Page page) {
    window.installing = page == Page::kInstalling;
    window.finished = page == Page::kFinished;
    // Only the start and options pages touch optionsShown; the other pages keep the background
    // they were reached from.
    if (page == Page::kStart || page == Page::kOptions) window.optionsShown = page == Page::kOptions;
}

}  // namespace

void ShowPage(InstallerWindow& window, Page page) {
    SetPageFlags(window, page);
    switch (page) {
    case Page::kStart:
        // The hide-options button is hidden and the start controls come back before the window
        // returns to its start height. The whole client area is then erased and repainted.
        ShowWindow(ButtonWindow(window, kButtonHideOptions), SW_HIDE);
        ShowStartControls(window);
        ResizeMainWindow(window.mainWindow, kWindowHeight);
        InvalidateRect(window.mainWindow, nullptr, TRUE);
        return;
    case Page::kOptions:
        ShowWindow(ButtonWindow(window, kButtonCustomInstall), SW_HIDE);
        ResizeMainWindow(window.mainWindow, kOptionsWindowHeight);
        InvalidateRect(window.mainWindow, nullptr, TRUE);
        return;
    case Page::kInstalling:
        // The fill is reset so each install starts with an empty bar.
        window.progressFill = 0;
        HideAllControls(window);
        InvalidateStatusImage(window);
        return;
    case Page::kFinished:
        InvalidateStatusImage(window);
        return;
    case Page::kFailure:
        // HideAllControls hides every control on the progress page, so the close button is shown
        // again here. The repaint does not erase the background.
        ShowWindow(ButtonWindow(window, kButtonClose), SW_SHOW);
        ShowInstallFailure(window);
        InvalidateRect(window.mainWindow, nullptr, FALSE);
        return;
    }
}

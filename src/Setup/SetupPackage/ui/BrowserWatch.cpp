/*
 * Shows or hides the browser warning only when the running state differs from the stored
 * browserRunning value.
 */
#include "ui/BrowserWatch.h"

#include <windows.h>

#include "product/BrowserRunning.h"
#include "ui/InstallerWindow.h"

void WatchBrowser(InstallerWindow& window) {
    const int running = IsBrowserRunning() ? 1 : 0;
    if (running == window.browserRunning) return;
    window.browserRunning = running;
    ShowWindow(window.browserWarning.get(), running ? SW_SHOWNORMAL : SW_HIDE);
}

// The running-browser watch of the start and options pages.
#pragma once

struct InstallerWindow;

// True while the browser's or its updater's mutex exists.
bool IsBrowserRunning();

// Shows the warning when the browser starts running and hides it when it stops.
void WatchBrowser(InstallerWindow& window);

// The running-browser watch of the start and options pages.
#pragma once

struct InstallerWindow;

// Shows the warning when the browser starts running and hides it when it stops.
void WatchBrowser(InstallerWindow& window);

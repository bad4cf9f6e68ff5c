// Switching the window to a page: the one place that sets the page flags and shows or
// hides the controls each page has.
#pragma once

#include "ui/PageName.h"

struct InstallerWindow;

// Sets the flags CurrentPage reads and brings up `page`'s controls and images. The options
// flag changes only between the start and options pages: the progress, finished and failure
// pages keep the background of the page the install was started from. The failure page
// chooses its own variant (first failure or a repeated one).
void ShowPage(InstallerWindow& window, Page page);

// The main window's WM_PAINT answer.
#pragma once

#include <windows.h>

#include "ui/InstallerWindow.h"

// Composes the page (background, directory field, progress or finished image) off-screen,
// copies it to the client area in one BitBlt, then draws the failure texts on top.
void PaintMainWindow(InstallerWindow& window, HWND mainWindow);

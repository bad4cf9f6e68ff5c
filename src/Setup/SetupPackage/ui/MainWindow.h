// The installer's one top-level window: borderless, always on top, 600x400 (464 while the
// options show), painted from skin images, with the start, options, progress, finished
// and failure pages.
#pragma once

#include <windows.h>

struct InstallerWindow;

// Builds and shows the window with all its controls; false when the window can't be created.
bool CreateMainWindow(InstallerWindow* window);

// The window's procedure, installed by subclassing; what it doesn't finish goes on to the
// procedure it replaced.
LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Sets the window's height (keeping left, top and width) and its rounded region to match.
void ResizeMainWindow(HWND hwnd, int height);
// Sets the rounded region for a window of the given height.
void SetMainWindowRegion(HWND hwnd, int height);

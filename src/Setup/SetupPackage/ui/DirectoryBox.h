// The install-directory box of the options page, its folder picker and the check that
// runs on every change of its text.
#pragma once

#include <windows.h>

struct InstallerWindow;

constexpr size_t kPathBufferLength = 261;  // 260 characters and the terminating NUL

// Creates the edit box as a child of the main window, with its inset text, its frame and
// the text limit, and fills it with the proposed install directory.
bool CreateDirectoryBox(InstallerWindow& window);

// The box's procedure: insets the text area and draws a one-pixel frame.
LRESULT CALLBACK DirectoryBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

// Appends "\VyrBrowserC" to the text in `path`, keeping only what fits; a buffer without
// a terminator is left alone.
void AppendProductFolder(wchar_t (&path)[kPathBufferLength]);

// Lets the person pick a folder and puts that folder followed by the product folder into
// the box. Cancelling, or picking a folder without a file-system path, changes nothing.
void PickInstallDirectory(InstallerWindow& window);

// Has the window repaint its skin under the free-space line, so that the transparent line
// draws its text again over the box (which paints over it when its focus changes).
void RepaintFreeSpaceLine(InstallerWindow& window);

// Judges the box text, shows the verdict in the free-space line and enables the
// express-install button only for a usable directory while no browser runs.
void ValidateInstallDirectory(InstallerWindow& window);

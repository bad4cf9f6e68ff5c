// The slim bar under the progress plate that shows the install advancing. Decoding the
// package, almost all of the wait, fills it up to a last sliver, which the steps after it
// fill: the finished page shows it full. The window reads the worker's decoded-so-far
// position on a timer; the worker never touches the window.
#pragma once

#include <windows.h>

#include <cstddef>

struct DecodeProgress;
struct InstallerWindow;

// How many pixels of a bar `width` wide are filled once `decoded` of `total` bytes are.
int ProgressBarFill(int width, size_t decoded, size_t total, bool finished);

// Reads the position and, when the fill has changed, repaints the bar's rectangle only.
void RefreshProgressBar(InstallerWindow& window, const DecodeProgress& progress);

// Draws the filled part of the bar on the progress and finished pages.
void PaintProgressBar(const InstallerWindow& window, HDC dc);

// Colours of the installer window's texts and frames.
#pragma once

#include <windows.h>

constexpr COLORREF kWarningRed = RGB(255, 0, 0);             // warnings and errors
constexpr COLORREF kRepeatedFailureBlue = RGB(0, 0, 255);    // title of the repeated-failure page
constexpr COLORREF kDirectoryFrameGreyBlue = RGB(190, 207, 219);  // border of the directory box
constexpr COLORREF kSkinGreen = RGB(31, 163, 74);  // the green buttons' lower shade, for the progress bar

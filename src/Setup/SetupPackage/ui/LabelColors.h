// The main window's WM_CTLCOLORSTATIC answer for its labels.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/InstallerWindow.h"

// The text colour of a label: red for the free-space line while the directory is not valid
// and for the running-browser warning while the browser runs; otherwise none (the context's
// default stays).
std::optional<COLORREF> LabelTextColor(const InstallerWindow& window, HWND label);

// For every label: transparent text in normalFont and its colour; the answer is the stock
// NULL_BRUSH so the painted skin shows through.
HBRUSH ColorLabel(InstallerWindow& window, HDC dc, HWND label);

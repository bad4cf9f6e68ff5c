// The main window's skinned buttons, check boxes and labels: where each one goes, and the
// groups the pages show and hide together.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "ui/InstallerWindow.h"

// Creates the five buttons, the five check boxes (all checked) and the five labels.
void CreateMainWindowControls(InstallerWindow& window);
// Creates the (empty) free-space line and the hidden running-browser warning.
void CreateStatusLines(InstallerWindow& window);

// Applies the options page's visibility rule to its controls and the start page's; it rests
// while the progress or finished page shows.
void ApplyVisibilityRule(InstallerWindow& window);
// Shows the start page's controls again after the options page.
void ShowStartControls(InstallerWindow& window);
// Hides every control, for the progress page.
void HideAllControls(InstallerWindow& window);

SkinButton* FindButton(InstallerWindow& window, int controlId);
SkinCheckBox* FindCheckBox(InstallerWindow& window, HWND box);
// The background image behind a control: the options background only for the hide-options button.
Gdiplus::Image* BackgroundBehind(InstallerWindow& window, int controlId);

HWND ButtonWindow(const InstallerWindow& window, ButtonSlot slot);
HWND CheckBoxWindow(const InstallerWindow& window, CheckBoxSlot slot);
bool IsBoxChecked(const InstallerWindow& window, CheckBoxSlot slot);
void ToggleCheckBox(HWND box);

// Moves the default-browser, desktop and taskbar labels to their places, sized to their
// text, the first time each one asks for its colours.
void FitLabelOnce(InstallerWindow& window, HWND label);

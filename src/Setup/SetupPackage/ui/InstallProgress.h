// The install as the window follows it: starting the worker with the chosen steps, and
// turning the worker's step reports into the finished or the failure page.
#pragma once

#include <windows.h>

struct InstallerWindow;

// Hands the directory and the chosen steps to the job and starts its worker, then shows
// the progress page. Does nothing while the licence box is unchecked.
void StartInstall(InstallerWindow& window);

// Moves the progress bar on to where the worker's decoding has got (the progress timer).
void OnProgressTick(InstallerWindow& window);

// Answers one WM_SETUP_STEP report.
void OnStepReport(InstallerWindow& window, WPARAM stepId, LPARAM result);

// Handlers built on another branch. Until they arrive each one reports failure, so a run
// that reaches one stops there instead of claiming work it did not do.
#include "engine/DUduzoLogic.h"

int DUduzoLogic::RegisterUninstallInfo() { return 0; }
int DUduzoLogic::NoOpStep() { return 0; }
int DUduzoLogic::CreateStartMenuShortcuts() { return 0; }
int DUduzoLogic::CreateDesktopShortcut() { return 0; }
int DUduzoLogic::CreateQuickLaunchShortcut() { return 0; }
int DUduzoLogic::LaunchBrowser() { return 0; }
int DUduzoLogic::CloseRunningBrowser() { return 0; }

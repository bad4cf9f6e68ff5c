#include "engine/InstallStep.h"

#include "engine/DUduzoLogic.h"

const InstallStep InstallStepTable[kInstallStepCount] = {
    {0, &DUduzoLogic::ExtractPackage},
    {1, &DUduzoLogic::RegisterUninstallInfo},
    {2, &DUduzoLogic::NoOpStep},
    {3, &DUduzoLogic::NoOpStep},
    {4, &DUduzoLogic::CreateStartMenuShortcuts},
    {5, &DUduzoLogic::CreateDesktopShortcut},
    {6, &DUduzoLogic::CreateQuickLaunchShortcut},
    {7, &DUduzoLogic::LaunchBrowser},
    {8, &DUduzoLogic::CloseRunningBrowser},
};

#include "engine/InstallStep.h"

#include "engine/DUduzoLogic.h"

// Steps 2 and 3 do nothing: their ids stay taken so that the numbers in logs and reports
// keep their meaning. Step 3 is still chosen by its box; step 8 (ending a running browser
// before an install) is never chosen by the window. The finished page shows after step 1,
// not at the end: once the files are there and the product is registered, the person need
// not wait for the shortcuts and the launch.
constexpr InstallStepRow InstallStepTable[kInstallStepCount] = {
    {{0, &DUduzoLogic::ExtractPackage}, L"unpack the package", StepChoice::kAlways, false},
    {{1, &DUduzoLogic::RegisterUninstallInfo}, L"write the uninstall entry", StepChoice::kAlways, true},
    {{2, &DUduzoLogic::NoOpStep}, L"reserved (does nothing)", StepChoice::kNever, false},
    {{3, &DUduzoLogic::NoOpStep}, L"default browser (does nothing)", StepChoice::kDefaultBrowserBox, false},
    {{4, &DUduzoLogic::CreateStartMenuShortcuts}, L"start menu shortcuts and pin", StepChoice::kAlways, false},
    {{5, &DUduzoLogic::CreateDesktopShortcut}, L"desktop shortcut", StepChoice::kDesktopShortcutBox, false},
    {{6, &DUduzoLogic::CreateQuickLaunchShortcut}, L"quick launch shortcut and taskbar pin",
     StepChoice::kTaskbarPinBox, false},
    {{7, &DUduzoLogic::LaunchBrowser}, L"launch the browser", StepChoice::kAlways, false},
    {{8, &DUduzoLogic::CloseRunningBrowser}, L"close the running browser", StepChoice::kNever, false},
};

namespace {

constexpr bool EveryRowHasItsId() {
    for (size_t i = 0; i < kInstallStepCount; ++i)
        if (InstallStepTable[i].id != i || InstallStepTable[i].handler == nullptr) return false;
    return true;
}
static_assert(EveryRowHasItsId(), "row i of the step table is the step with id i, with a handler");

}  // namespace

const InstallStepRow* FindInstallStep(uint32_t stepId) {
    return stepId < kInstallStepCount ? &InstallStepTable[stepId] : nullptr;
}

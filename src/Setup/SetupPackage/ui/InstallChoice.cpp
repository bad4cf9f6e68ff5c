/*
 * Turns the three option boxes into the ordered list of install step ids, checking each table
 * row's choice rule against the boxes.
 */
#include "ui/InstallChoice.h"

#include "engine/InstallStep.h"

namespace {

// kAlways rows run whatever the boxes say; kNever, and any value outside the listed cases, give
// false.
bool IsChosen(StepChoice rule, const InstallChoice& choice) {
    switch (rule) {
    case StepChoice::kAlways: return true;
    case StepChoice::kDefaultBrowserBox: return choice.defaultBrowser;
    case StepChoice::kDesktopShortcutBox: return choice.desktopShortcut;
    case StepChoice::kTaskbarPinBox: return choice.taskbarPin;
    case StepChoice::kNever: break;
    }
    return false;
}

}  // namespace

std::vector<uint32_t> ChooseInstallSteps(const InstallChoice& choice) {
    std::vector<uint32_t> ids;
    for (const InstallStepRow& row : InstallStepTable)
        if (IsChosen(row.choice, choice)) ids.push_back(row.id);
    return ids;
}

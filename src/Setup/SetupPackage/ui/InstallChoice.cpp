#include "ui/InstallChoice.h"

namespace {

enum StepId : uint32_t {
    kExtract = 0,
    kRegisterUninstall = 1,
    kDefaultBrowser = 3,
    kStartMenu = 4,
    kDesktop = 5,
    kTaskbar = 6,
    kLaunch = 7,
};

}  // namespace

std::vector<uint32_t> ChooseInstallSteps(const InstallChoice& choice) {
    std::vector<uint32_t> ids{kExtract, kRegisterUninstall};
    if (choice.defaultBrowser) ids.push_back(kDefaultBrowser);
    ids.push_back(kStartMenu);
    if (choice.desktopShortcut) ids.push_back(kDesktop);
    if (choice.taskbarPin) ids.push_back(kTaskbar);
    ids.push_back(kLaunch);
    return ids;
}

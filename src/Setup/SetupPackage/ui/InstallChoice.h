// Which steps an install runs, from the option boxes the person left checked.
#pragma once

#include <cstdint>
#include <vector>

struct InstallChoice {
    bool defaultBrowser = true;
    bool desktopShortcut = true;
    bool taskbarPin = true;
};

// Step ids in run order: extract, uninstall entry, [default browser], start menu,
// [desktop], [taskbar], launch. Steps 2 and 8 are never chosen.
std::vector<uint32_t> ChooseInstallSteps(const InstallChoice& choice);

// Which steps an install runs, from the option boxes the person left checked.
#pragma once

#include <cstdint>
#include <vector>

struct InstallChoice {
    bool defaultBrowser = true;
    bool desktopShortcut = true;
    bool taskbarPin = true;
};

// Step ids in the table's order, each step that its row's choice and the boxes select.
std::vector<uint32_t> ChooseInstallSteps(const InstallChoice& choice);

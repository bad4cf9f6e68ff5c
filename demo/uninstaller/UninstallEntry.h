// The product's uninstall entry as the uninstaller reads it, and its removal.
#pragma once

#include <string>

struct UninstallEntry {
    bool exists = false;
    std::wstring installLocation;
    std::wstring uninstallString;
};

bool operator==(const UninstallEntry& a, const UninstallEntry& b);

// The entry under HKEY_CURRENT_USER as it is now.
UninstallEntry ReadUninstallEntry();

// Deletes the entry when it still reads as `seen` when the uninstall began. True when it is
// gone, or when a later install rewrote it (then it is that install's and stays).
bool DeleteUninstallEntryAsSeen(const UninstallEntry& seen);

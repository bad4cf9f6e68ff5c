// How an uninstall run ends: its exit code and what the person is told.
#pragma once

#include <string>
#include <vector>

// Exit codes, the same for the original and its temporary copy (the original exits with its
// copy's): 0 only when the product is gone.
enum class UninstallResult {
    Removed = 0,
    Declined = 1,         // the person said no; nothing was removed
    BrowserRunning = 2,   // refused; nothing was removed
    PartlyRemoved = 3,    // something stayed; so do the uninstaller, its shortcut and the entry
    NotAnInstall = 4,     // the program does not sit in an install's folder; nothing was removed
    CopyNotStarted = 5,   // the temporary copy could not be made or started; nothing was removed
    NotRegistered = 6,    // not the install the uninstall entry names (or a hand-off no
                          // uninstaller made); nothing was removed
};

int ExitCodeOf(UninstallResult result);

// Decides the end of a removal from what it could not remove.
UninstallResult ResultOfRemoval(const std::vector<std::wstring>& left);

// The message shown at the end (none after Declined), naming up to a few of the paths left.
struct ResultMessage {
    std::wstring text;
    unsigned icon = 0;  // MB_ICONINFORMATION or MB_ICONWARNING
};
ResultMessage MessageFor(UninstallResult result, const std::vector<std::wstring>& left);

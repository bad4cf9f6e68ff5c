// Removing an earlier install's files before the new ones are written: only the files the
// earlier install's list names, so that whatever else the folder holds stays.
#pragma once

#include <string>
#include <vector>

// Removes the files the list in the install folder ("\\?\" form, ending with "\") names,
// except those of the browsing profile, which is the person's, and the folders this leaves
// empty. Returns the names that stay (a file in use), so that the next list keeps them.
std::vector<std::wstring> ClearEarlierInstall(const std::wstring& extendedFolder);

// Moves a file that can't be deleted to its name + ".tmp", which frees its name, and
// schedules that for deletion at the next restart (which Windows grants administrators
// only; the next install or the uninstaller removes it otherwise). True when it moved.
bool MoveAside(const std::wstring& path);

// Removing an earlier install's files before the new ones are written.
#pragma once

#include <string>

// True when `directory` holds an earlier install of the product: its main executable or a
// package file left by an interrupted install. Only such a folder is ever cleared.
bool IsEarlierInstall(const std::wstring& directory);

// True for the top-level entries of an install folder that the product put there: its
// package's folders ("App", "User Data") and the package file. Names compare case-blind.
bool IsProductEntry(const wchar_t* name, bool isDirectory);

// Clears what the product put in the install folder: empties its top-level product folders
// (folders stay, emptied) and removes a left-over package file. Every other file stays.
// False only when the folder can't be listed.
bool ClearInstallDirectory(const std::wstring& directory);

// Clears a folder and everything below it. Linked folders (reparse points) are not entered.
// False at the first file that can be neither deleted nor moved aside.
bool ClearDirectory(const std::wstring& directory);

// Deletes the file, or moves it to its name + ".tmp" and schedules that for deletion at the
// next restart. True when nothing is left under the file's name.
bool DeleteOrMoveAside(const std::wstring& path);

// Which install the uninstaller belongs to, and what names it: plain path rules.
#pragma once

#include <string>

// The install folder of an uninstaller at `programPath` (its folder's parent, written with
// "\" and ending with one), or "" when the program does not sit in the install's "App" folder.
std::wstring InstallFolderOf(const std::wstring& programPath);

// True when both name the same file or folder: case-blind, "/" and "\" alike, a trailing separator
// or none.
bool SamePath(const std::wstring& a, const std::wstring& b);

// The folder with exactly one trailing separator ("\").
std::wstring WithTrailingSeparator(const std::wstring& folder);

// True when `path` lies below `folder` (not the folder itself), by the rules of SamePath.
bool IsBelowFolder(const std::wstring& path, const std::wstring& folder);

// True when the uninstall entry describes the install in `installFolder`: its install
// location names that folder or, when it has none, its uninstall command is this install's
// uninstaller. An entry that a later install elsewhere rewrote belongs to that install.
bool EntryBelongsTo(const std::wstring& installLocation, const std::wstring& uninstallString,
                    const std::wstring& installFolder);

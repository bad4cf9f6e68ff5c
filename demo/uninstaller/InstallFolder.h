// Which install the uninstaller belongs to, and what names it: plain path rules.
#pragma once

#include <string>

// The install folder of an uninstaller at `programPath` (its folder's parent, written with
// "\" and ending with one), or "" when the program does not sit in the install's "App" folder.
std::wstring InstallFolderOf(const std::wstring& programPath);

// True when both name the same file or folder: case-blind, "/" and "\" alike, a trailing separator
// or none.
bool SamePath(const std::wstring& a, const std::wstring& b);

// The folder written with "\" only and ending with exactly one.
std::wstring CanonicalFolder(const std::wstring& folder);

// True when `path` lies below `folder` (not the folder itself), by the rules of SamePath.
bool IsBelowFolder(const std::wstring& path, const std::wstring& folder);

// The install folder an uninstall entry names: its install location or, when it has none,
// the install folder of the uninstaller its command names ("" when neither names one).
std::wstring RegisteredFolder(const std::wstring& installLocation, const std::wstring& uninstallString);

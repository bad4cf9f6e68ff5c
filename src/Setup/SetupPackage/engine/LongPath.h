// Paths in their "\\?\" form: Windows then takes every name as it is written (no trailing
// dot or space dropped, so "Cache." is not "Cache"), reads no "/" or ".." into it, and allows
// 32,767 characters on every supported Windows.
#pragma once

#include <string>

// The "\\?\" form of a full path: "C:\x" gives "\\?\C:\x", "\\server\share\x" gives
// "\\?\UNC\server\share\x"; a path already in that form stays as it is.
std::wstring ExtendedLengthPath(const std::wstring& fullPath);

// A path as a person reads it: the "\\?\" form's prefix taken off again.
std::wstring DisplayPath(const std::wstring& path);

// The folder made full (GetFullPathNameW: "/" read as "\", doubled separators and ".."
// resolved) in its "\\?\" form, ending with "\"; "" when it can't be made full.
std::wstring ExtendedFolderPath(const std::wstring& folder);

// A package-relative name below an extended folder path (which ends with "\"), its "/"
// written as "\".
std::wstring ExtendedChildPath(const std::wstring& extendedFolder, const std::wstring& relativeName);

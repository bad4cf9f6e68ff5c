// Whether the user may write into a typed install directory.
#pragma once

#include <windows.h>

// Judges the nearest existing ancestor of `path` (the path itself when it exists) by its
// security descriptor and the caller's token (DescriptorAllowsWrite), asking for the rights
// RightsToInstallInto names. False when the descriptor or the token cannot be read.
// Null or empty: false with last error 87.
bool HasWritePermission(const wchar_t* path);

// The rights the install needs on the nearest existing folder: to add subfolders (App,
// User Data) when that folder is the install folder itself, also to add files; when it is
// an ancestor, only to add the install folder, whose own rights come from what it inherits.
DWORD RightsToInstallInto(bool nearestIsInstallFolder);

// The decision on one security descriptor (absolute or self-relative, with owner and group):
// true when an access check with `token` (an impersonation token) grants all of `rights` and
// no deny entry of the DACL carries all four write rights (DeniesWrite), whomever it names.
// False when the descriptor, its DACL or the check fails.
bool DescriptorAllowsWrite(PSECURITY_DESCRIPTOR descriptor, HANDLE token, DWORD rights);

// Whether the user may write into a typed install directory.
#pragma once

#include <windows.h>

// Judges the nearest existing ancestor of `path` (the path itself when it exists) by its
// security descriptor (DescriptorAllowsWrite); false when the descriptor cannot be read.
// Null or empty: false with last error 87.
bool HasWritePermission(const wchar_t* path);

// The decision on one security descriptor (absolute or self-relative): true with no DACL or
// a null DACL; false with an empty DACL, one that cannot be read, or one where a deny entry
// carries all four write rights (generic write or generic all counting as all four).
bool DescriptorAllowsWrite(PSECURITY_DESCRIPTOR descriptor);

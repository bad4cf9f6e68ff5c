// Whether the user may write into a typed install directory.
#pragma once

// Judges the nearest existing ancestor of `path` (the path itself when it exists) by its
// access-control list: false when a deny entry carries all four write rights, or when the
// list cannot be read. Null or empty: false with last error 87.
bool HasWritePermission(const wchar_t* path);

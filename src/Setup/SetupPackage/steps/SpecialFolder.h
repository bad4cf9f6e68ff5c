// The current user's special folders.
#pragma once

#include <string>

// The folder `csidl` (CSIDL_PROGRAMS, ...) without a trailing separator; false when the
// shell cannot name it.
bool GetSpecialFolder(int csidl, std::wstring* path);

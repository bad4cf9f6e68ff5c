// Reads the file version from an executable's version block.
#pragma once

#include <cstdint>

// True with the two most significant 16-bit parts of the file version (major, minor).
// False for a null or empty path (last error 87), a missing file (last error 2) or a file
// without a readable version block.
bool GetFileVersion(const wchar_t* path, uint32_t* major, uint32_t* minor);

// Text forms of the uninstall entry's version and date values.
#pragma once

#include <cstdint>
#include <string>

// "%u.%u": 1 and 0 give "1.0".
std::wstring FormatDisplayVersion(uint32_t major, uint32_t minor);
// "%4d-%2d-%2d", padded with blanks: 2013, 5, 7 give "2013- 5- 7".
std::wstring FormatInstallDate(int year, int month, int day);

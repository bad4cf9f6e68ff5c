// Which Windows the installer runs on, as far as pinning needs to know.
#pragma once

#include <cstdint>

enum WindowsVersion : int {
    VersionOther = 0,
    VersionWin32s = 1,
    VersionWin9x = 2,
    VersionNT4 = 3,
    VersionWin2000 = 4,
    VersionWinXP = 5,
    VersionWinServer2003 = 6,
    VersionVista = 7,
    VersionServer2008 = 8,
    VersionWin7 = 9,
    VersionServer2012 = 10,
    VersionWin8 = 11,
};

// Pin requests are made from this version on.
constexpr WindowsVersion kFirstVersionWithPins = VersionVista;

// Maps what the system reports (platform id, major, minor, product type) to a code.
WindowsVersion MapWindowsVersion(uint32_t platformId, uint32_t major, uint32_t minor, uint8_t productType);

// The code for the running system; VersionOther when it cannot be asked.
WindowsVersion GetWindowsVersion();

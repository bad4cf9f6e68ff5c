/*
 * Turns the platform id, major and minor version and product type from the system's version record
 * into one WindowsVersion code. The NT family is split by major version, and major 6 is also split
 * by whether the product type is a workstation.
 */
#include "steps/WindowsVersion.h"

namespace {

// Platform ids and product type as the version record reports them.
constexpr uint32_t kPlatformWin32s = 0;
constexpr uint32_t kPlatformWindows = 1;
constexpr uint32_t kPlatformNT = 2;
constexpr uint8_t kWorkstation = 1;

WindowsVersion MapNT5(uint32_t minor) {
    switch (minor) {
        case 0: return VersionWin2000;
        case 1: return VersionWinXP;
        case 2: return VersionWinServer2003;
        default: return VersionOther;
    }
}

// Under major 6, any product that is not a workstation gives VersionServer2008 for minor 0 or 1.
// For example, minor 2 on a server gives VersionServer2012, while minor 2 on a workstation gives
// VersionWin8.
WindowsVersion MapNT6(uint32_t minor, bool workstation) {
    switch (minor) {
        case 0: return workstation ? VersionVista : VersionServer2008;
        case 1: return workstation ? VersionWin7 : VersionServer2008;
        case 2: return workstation ? VersionWin8 : VersionServer2012;
        default: return VersionOther;
    }
}

}  // namespace

WindowsVersion MapWindowsVersion(uint32_t platformId, uint32_t major, uint32_t minor, uint8_t productType) {
    if (platformId == kPlatformWin32s) return VersionWin32s;
    if (platformId == kPlatformWindows) return VersionWin9x;
    if (platformId != kPlatformNT) return VersionOther;
    // Every NT major below 5, the low ones included, reads as VersionNT4, and majors above 6 fall
    // through to VersionOther.
    if (major <= 4) return VersionNT4;
    if (major == 5) return MapNT5(minor);
    if (major == 6) return MapNT6(minor, productType == kWorkstation);
    return VersionOther;
}

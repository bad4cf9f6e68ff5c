/*
 * Builds the demo browser's path under the VYR_DEMO_TREE App folder and copies it with CopyFileW,
 * reporting whether the copy succeeded.
 */
#include "DemoBrowser.h"

#include <windows.h>

namespace package_test {

bool CopyDemoBrowser(const std::wstring& path) {
    const std::wstring demoBrowser = std::wstring(VYR_DEMO_TREE) + L"App\\VyrBrowserC.exe";
    return CopyFileW(demoBrowser.c_str(), path.c_str(), FALSE) != FALSE;
}

}  // namespace package_test

// Text forms of the uninstall entry's command, version and date values.
#pragma once

#include <cstdint>
#include <string>

// The uninstaller as a command line: Windows runs the value through the command-line
// parser, so a path holding a space is quoted (unquoted, "D:\My Apps\x.exe" would start
// "D:\My.exe"); any other path is kept as it is.
std::wstring FormatUninstallCommand(const std::wstring& uninstallerPath);
// "%u.%u": 1 and 0 give "1.0".
std::wstring FormatDisplayVersion(uint32_t major, uint32_t minor);
// "%4d-%2d-%2d", padded with blanks: 2013, 5, 7 give "2013- 5- 7".
std::wstring FormatInstallDate(int year, int month, int day);

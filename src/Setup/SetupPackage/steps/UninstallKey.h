// The per-user uninstall entry: written at install, read back for the install location.
#pragma once

// Below HKEY_CURRENT_USER.
constexpr wchar_t UninstallKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VyrBrowserC";
constexpr wchar_t kInstallLocationValueName[] = L"InstallLocation";

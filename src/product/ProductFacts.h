// The product's facts that the installer, the demo browser and its uninstaller share, each
// defined once: names, the installed tree, the uninstall entry, the running browser's mutexes.
#pragma once

// Shown in the installed-programs list and used as the shortcut name and comment.
constexpr wchar_t kProductDisplayName[] = L"Vyr浏览器";
constexpr wchar_t kPublisher[] = L"Quellfarn";

// The installed tree, relative to the install folder (which ends with a separator).
constexpr wchar_t kMainExecutable[] = L"App\\VyrBrowserC.exe";
constexpr wchar_t kUninstallerRelativePath[] = L"App\\VyrBrowserCUninstall.exe";
// The package file an install writes into the install folder and removes again. It keeps
// this name although it holds a raw LZMA package, not a 7z archive: a file of this name left
// by an interrupted install, of this version or an earlier one, is how the next install and
// the uninstaller recognise it as the product's.
constexpr wchar_t kPackageFileName[] = L"SetupPacket.7z";
// The browsing profile: the person's once the browser has used it.
constexpr wchar_t kProfileFolder[] = L"User Data";

// The per-user uninstall entry, below HKEY_CURRENT_USER.
constexpr wchar_t UninstallKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VyrBrowserC";
constexpr wchar_t kInstallLocationValueName[] = L"InstallLocation";
constexpr wchar_t kUninstallStringValueName[] = L"UninstallString";

// Held by the browser while it runs, and by its updater.
constexpr wchar_t kBrowserMutex[] = L"VyrBrowserC.exe";
constexpr wchar_t kUpdaterMutex[] = L"VyrUpdate.exe";

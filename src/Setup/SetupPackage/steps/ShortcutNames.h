// Where the install puts its shortcuts, below the person's special folders.
#pragma once

constexpr wchar_t kBrowserShortcutName[] = L"Vyr浏览器.lnk";
constexpr wchar_t kUninstallShortcutName[] = L"卸载Vyr浏览器.lnk";
// The program group below the Programs folder, in two levels.
constexpr wchar_t kGroupParentFolder[] = L"\\Vyr软件中心\\";
constexpr wchar_t kGroupFolder[] = L"Vyr浏览器\\";
// Below the roaming application data folder.
constexpr wchar_t kQuickLaunchFolder[] = L"\\Microsoft\\Internet Explorer\\Quick Launch\\";

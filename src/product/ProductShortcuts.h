// The shortcuts an install makes below the person's special folders: one list that the
// installer creates them from and the uninstaller removes them by, so the two can't differ.
#pragma once

#include <string>

constexpr wchar_t kBrowserShortcutName[] = L"Vyr浏览器.lnk";
constexpr wchar_t kUninstallShortcutName[] = L"卸载Vyr浏览器.lnk";

enum class ShortcutPlace { kPrograms, kProgramGroup, kDesktop, kQuickLaunch };
enum class ShortcutLeadsTo { kBrowser, kUninstaller };

struct ProductShortcut {
    ShortcutPlace place;
    const wchar_t* name;
    ShortcutLeadsTo target;
    const wchar_t* pinVerb;    // asked for once the shortcut exists; null when it is not pinned
    const wchar_t* unpinVerb;  // asked for before it is removed; null when it is not pinned
};

constexpr ProductShortcut kProductShortcuts[] = {
    {ShortcutPlace::kPrograms, kBrowserShortcutName, ShortcutLeadsTo::kBrowser, nullptr, nullptr},
    {ShortcutPlace::kProgramGroup, kBrowserShortcutName, ShortcutLeadsTo::kBrowser, L"startpin", L"startunpin"},
    {ShortcutPlace::kProgramGroup, kUninstallShortcutName, ShortcutLeadsTo::kUninstaller, nullptr, nullptr},
    {ShortcutPlace::kDesktop, kBrowserShortcutName, ShortcutLeadsTo::kBrowser, nullptr, nullptr},
    {ShortcutPlace::kQuickLaunch, kBrowserShortcutName, ShortcutLeadsTo::kBrowser, L"taskbarpin", L"taskbarunpin"},
};

// The person's special folders the places lie in, without a trailing separator, as the
// shell gives them.
struct SpecialFolders {
    std::wstring programs;  // CSIDL_PROGRAMS
    std::wstring desktop;   // CSIDL_DESKTOPDIRECTORY
    std::wstring appData;   // CSIDL_APPDATA (the quick launch folder lies below it)
};

// The special folder a place lies below: its CSIDL, and its field in `folders`.
int SpecialFolderIdOf(ShortcutPlace place);
std::wstring& SpecialFolderOf(SpecialFolders& folders, ShortcutPlace place);
// The folder of a place, ending with "\". The program group has two levels: the maker's
// folder and the product's folder in it.
std::wstring ShortcutFolderOf(const SpecialFolders& folders, ShortcutPlace place);
std::wstring ProgramGroupParentOf(const SpecialFolders& folders);
std::wstring ShortcutPathOf(const SpecialFolders& folders, const ProductShortcut& shortcut);

/*
 * Turns each shortcut place into its special folder's CSIDL, its field in SpecialFolders and its
 * folder path, then joins a shortcut's name to that path.
 */
#include "product/ProductShortcuts.h"

#include <windows.h>

#include <shlobj.h>

namespace {

constexpr wchar_t kGroupParentFolder[] = L"\\Vyr软件中心\\";
constexpr wchar_t kGroupFolder[] = L"Vyr浏览器\\";
constexpr wchar_t kQuickLaunchFolder[] = L"\\Microsoft\\Internet Explorer\\Quick Launch\\";

}  // namespace

int SpecialFolderIdOf(ShortcutPlace place) {
    switch (place) {
    case ShortcutPlace::kDesktop: return CSIDL_DESKTOPDIRECTORY;
    // Quick launch lies below the roaming application data folder.
    case ShortcutPlace::kQuickLaunch: return CSIDL_APPDATA;
    case ShortcutPlace::kPrograms:
    case ShortcutPlace::kProgramGroup: break;
    }
    // Both program places lie below the programs folder.
    return CSIDL_PROGRAMS;
}

std::wstring ProgramGroupParentOf(const SpecialFolders& folders) { return folders.programs + kGroupParentFolder; }

// Returns a reference, so a caller can fill the field for a place.
std::wstring& SpecialFolderOf(SpecialFolders& folders, ShortcutPlace place) {
    switch (place) {
    case ShortcutPlace::kDesktop: return folders.desktop;
    case ShortcutPlace::kQuickLaunch: return folders.appData;
    case ShortcutPlace::kPrograms:
    case ShortcutPlace::kProgramGroup: break;
    }
    return folders.programs;
}

std::wstring ShortcutFolderOf(const SpecialFolders& folders, ShortcutPlace place) {
    switch (place) {
    case ShortcutPlace::kPrograms: return folders.programs + L"\\";
    // The maker's folder, then the product's folder inside it, below programs; the result ends
    // with a separator.
    case ShortcutPlace::kProgramGroup: return ProgramGroupParentOf(folders) + kGroupFolder;
    case ShortcutPlace::kDesktop: return folders.desktop + L"\\";
    case ShortcutPlace::kQuickLaunch: return folders.appData + kQuickLaunchFolder;
    }
    return {};
}

std::wstring ShortcutPathOf(const SpecialFolders& folders, const ProductShortcut& shortcut) {
    return ShortcutFolderOf(folders, shortcut.place) + shortcut.name;
}

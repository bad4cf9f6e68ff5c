// Where the shortcut steps put their files, for the current user of the prefix.
#pragma once

#include <windows.h>

#include <shlobj.h>

#include <string>

namespace steps_test {

// Builds the full paths of the shortcut files and folders that the shortcut steps write, from the
// current user's special folders. UserFolder asks the shell for a CSIDL folder and appends a
// backslash. If the call fails, the buffer stays zeroed and the result is just "\". ShortcutPlaces
// fields are initialized in declaration order, so groupParent builds on programs, group on
// groupParent, and the group's two files on group.
inline std::wstring UserFolder(int csidl) {
    wchar_t path[MAX_PATH + 1] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return std::wstring(path) + L"\\";
}

struct ShortcutPlaces {
    std::wstring programs = UserFolder(CSIDL_PROGRAMS);
    std::wstring groupParent = programs + L"Vyr软件中心\\";
    std::wstring group = groupParent + L"Vyr浏览器\\";
    std::wstring startMenu = programs + L"Vyr浏览器.lnk";
    std::wstring groupBrowser = group + L"Vyr浏览器.lnk";
    std::wstring groupUninstall = group + L"卸载Vyr浏览器.lnk";
    std::wstring desktop = UserFolder(CSIDL_DESKTOPDIRECTORY) + L"Vyr浏览器.lnk";
    // The quick launch folder is built below the app data folder. The desktop test removes it
    // first to check that the step recreates it.
    std::wstring quickLaunchFolder = UserFolder(CSIDL_APPDATA) + L"Microsoft\\Internet Explorer\\Quick Launch\\";
    std::wstring quickLaunch = quickLaunchFolder + L"Vyr浏览器.lnk";
};

}  // namespace steps_test

#include "engine/OldFileRemoval.h"

#include <windows.h>

#include <cwchar>
#include <functional>

#include "engine/DirectoryPath.h"
#include "engine/InstallLayout.h"
#include "win/Handles.h"

namespace {

bool IsDotEntry(const WIN32_FIND_DATAW& entry) {
    return std::wcscmp(entry.cFileName, L".") == 0 || std::wcscmp(entry.cFileName, L"..") == 0;
}

bool IsDirectory(const WIN32_FIND_DATAW& entry) { return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

bool IsLinkedDirectory(const WIN32_FIND_DATAW& entry) {
    return IsDirectory(entry) && (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

enum class Listing { NotStarted, Finished, Stopped };

// Calls `visit` with the full path of every entry except "." and ".."; `visit` returns
// false to stop the listing.
Listing ForEachEntry(const std::wstring& directory,
                     const std::function<bool(const WIN32_FIND_DATAW&, const std::wstring&)>& visit) {
    WIN32_FIND_DATAW entry;
    win::UniqueFind find(FindFirstFileW(JoinPath(directory, L"*").c_str(), &entry));
    if (!find) return Listing::NotStarted;
    do {
        if (IsDotEntry(entry)) continue;
        if (!visit(entry, JoinPath(directory, entry.cFileName))) return Listing::Stopped;
    } while (FindNextFileW(find.get(), &entry));
    return Listing::Finished;
}

// File names compare the way the file system compares them: without regard to case.
bool SameFileName(const wchar_t* a, const wchar_t* b) {
    return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

bool IsProductEntry(const wchar_t* name, bool isDirectory) {
    if (!isDirectory) return SameFileName(name, kPackageFileName);
    for (const wchar_t* folder : kProductFolders)
        if (SameFileName(name, folder)) return true;
    return false;
}

bool IsEarlierInstall(const std::wstring& directory) {
    return PathExists(JoinPath(directory, kMainExecutable)) || PathExists(JoinPath(directory, kPackageFileName));
}

bool ClearInstallDirectory(const std::wstring& directory) {
    const Listing listing = ForEachEntry(directory, [](const WIN32_FIND_DATAW& entry, const std::wstring& path) {
        if (IsLinkedDirectory(entry) || !IsProductEntry(entry.cFileName, IsDirectory(entry))) return true;
        if (IsDirectory(entry))
            ClearDirectory(path);
        else
            DeleteOrMoveAside(path);
        return true;
    });
    if (listing == Listing::NotStarted) return false;
    Sleep(kAfterClearingPauseMs);
    return true;
}

bool ClearDirectory(const std::wstring& directory) {
    const Listing listing = ForEachEntry(directory, [](const WIN32_FIND_DATAW& entry, const std::wstring& path) {
        if (IsLinkedDirectory(entry)) return true;
        return IsDirectory(entry) ? ClearDirectory(path) : DeleteOrMoveAside(path);
    });
    return listing != Listing::Stopped;
}

bool DeleteOrMoveAside(const std::wstring& path) {
    if (DeleteFileW(path.c_str())) return true;
    const std::wstring aside = path + kMovedAsideSuffix;
    if (!MoveFileW(path.c_str(), aside.c_str())) return false;
    MoveFileExW(aside.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return true;
}

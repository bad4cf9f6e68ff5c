/*
 * Clears the files an earlier install listed, and moves aside a file that can't be deleted so that
 * its name is free.
 */
#include "engine/OldFileRemoval.h"

#include <windows.h>

#include "engine/InstallLayout.h"
#include "engine/InstalledFilesList.h"
#include "engine/ListedFileRemoval.h"

std::vector<std::wstring> ClearEarlierInstall(const std::wstring& extendedFolder) {
    std::vector<std::wstring> staying;
    for (const std::wstring& name : ReadInstalledFiles(extendedFolder)) {
        // Profile names are never removed here.
        if (IsProfileName(name)) continue;
        const ListedFileRemoval removal = RemoveListedFile(extendedFolder, name);
        // A name below a link is neither kept on the list nor followed by folder removal.
        if (removal == ListedFileRemoval::Stays) staying.push_back(name);
        if (removal == ListedFileRemoval::Gone) RemoveEmptiedFolders(extendedFolder, name);
    }
    Sleep(kAfterClearingPauseMs);
    return staying;
}

bool MoveAside(const std::wstring& path) {
    const std::wstring aside = path + kMovedAsideSuffix;
    if (!MoveFileW(path.c_str(), aside.c_str())) return false;
    // The scheduling result is not checked; the return value reports only the move.
    MoveFileExW(aside.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return true;
}

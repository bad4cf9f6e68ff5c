// Removing the files an install's list names, never passing through a link. Shared by the
// installer, which clears an earlier install, and the uninstaller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class ListedFileRemoval {
    Gone,       // nothing is at the name any more
    Stays,      // the file is there and could not be deleted (in use, access denied)
    BelowLink,  // a folder on the way is a link (junction, symbolic link): not entered
};

// The names on the list in the install folder (given in its "\\?\" form, ending with "\");
// none when there is no list.
std::vector<std::wstring> ReadInstalledFiles(const std::wstring& extendedFolder);

// Removes one listed file below the install folder ("\\?\" form, ending with "\"). A link at
// the name itself is removed as a link; a read-only mark is cleared first.
ListedFileRemoval RemoveListedFile(const std::wstring& extendedFolder, const std::wstring& name);

// Removes the folders between a listed name and the install folder that are empty now,
// deepest first. The install folder itself stays; a link is never entered.
void RemoveEmptiedFolders(const std::wstring& extendedFolder, const std::wstring& name);

// Deletes the file, or the link, at `path`, whose attributes are given: a folder link with
// RemoveDirectoryW, anything else with DeleteFileW, clearing a read-only mark when that is
// what stops it. True when it went.
bool DeleteFileOrLink(const std::wstring& path, uint32_t attributes);

// Removing one folder tree from the disk, whoever wrote its files, without ever entering a
// link.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of a folder listing: its name and file attributes.
struct FolderEntry {
    std::wstring name;
    uint32_t attributes;
};

// The entries of `folder` (with or without a trailing separator), "." and ".." left out.
// False when the folder can't be listed.
bool ListFolder(const std::wstring& folder, std::vector<FolderEntry>* entries);

// True for an entry the removal enters: a real folder. A link (to a folder or a file) is
// removed as a link and its target never entered.
bool IsFolderToEnter(uint32_t attributes);

// Removes `folder` (a "\\?\" path without a trailing separator, so no name is read another
// way) and everything below it. A link, the folder itself included, is removed as a link.
// Whatever stays although it should have gone (a file in use, a folder that can't be
// listed) is added to `left` as a person reads it. A missing folder has nothing to remove.
void RemoveTree(const std::wstring& folder, std::vector<std::wstring>* left);

// Deletes one file (or a link) at a "\\?\" path, clearing a read-only mark when that is
// what stops it. True when nothing is left at the path.
bool RemoveFileAt(const std::wstring& path);

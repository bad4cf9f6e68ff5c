// Removing one product folder tree from the disk.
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

// Deletes every file below `folder` except `spare`, then every folder that is left empty,
// `folder` itself included. Linked folders (reparse points) are not entered and stay. Each
// file or folder that could not be removed although it should have been (a file in use)
// is added to `left`. A missing folder has nothing to remove.
void RemoveTree(const std::wstring& folder, const std::wstring& spare, std::vector<std::wstring>* left);

// Deletes one file, clearing a read-only mark first when that is what stops it. True when
// the file is gone (or never was there).
bool DeleteProductFile(const std::wstring& path);

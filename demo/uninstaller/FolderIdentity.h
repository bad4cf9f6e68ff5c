// Whether two paths name the same folder on disk: by the volume's serial number and the
// file system's index of the folder, so that a doubled or trailing separator, "/", a short
// (8.3) name, another case or a substituted drive make no difference.
#pragma once

#include <cstdint>
#include <string>

struct FileIdentity {
    bool known = false;
    uint32_t volumeSerial = 0;
    uint64_t fileIndex = 0;
};

// The identity of the file or folder at `path` (links followed); unknown when it can't be
// opened.
FileIdentity IdentityOf(const std::wstring& path);

// True only when both identities are known and equal.
bool SameOnDisk(const FileIdentity& a, const FileIdentity& b);

bool SameFolderOnDisk(const std::wstring& a, const std::wstring& b);

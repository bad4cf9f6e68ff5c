/*
 * Decides whether two paths name the same file or folder on disk. IdentityOf opens the path only
 * to read its attributes, then takes the volume serial number and the 64-bit file index.
 * SameFolderOnDisk compares two of these identities.
 */
#include "uninstaller/FolderIdentity.h"

#include <windows.h>

#include "win/Handles.h"

FileIdentity IdentityOf(const std::wstring& path) {
    // An empty path gives an unknown identity without touching the disk.
    if (path.empty()) return {};
    // Backup semantics let a folder be opened; reading its attributes needs no other right.
    win::UniqueFile file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information = {};
    if (!file || !GetFileInformationByHandle(file.get(), &information)) return {};
    // The file index comes in two 32-bit halves; the high half is shifted above the low half.
    return {true, information.dwVolumeSerialNumber,
            static_cast<uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow};
}

bool SameOnDisk(const FileIdentity& a, const FileIdentity& b) {
    // Unknown identities never match, even two of them, so a path that can't be opened never
    // counts as the install folder.
    return a.known && b.known && a.volumeSerial == b.volumeSerial && a.fileIndex == b.fileIndex;
}

bool SameFolderOnDisk(const std::wstring& a, const std::wstring& b) { return SameOnDisk(IdentityOf(a), IdentityOf(b)); }

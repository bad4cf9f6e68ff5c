/*
 * Removes listed files and the folders they leave empty below an install folder. Before anything
 * is touched, WayIsLinkFree checks each folder on the way, so no junction or symbolic link leads
 * the work elsewhere. ReadInstalledFiles reads the list through the same check, then
 * ParseInstalledFiles. RemoveListedFile deletes one name through DeleteFileOrLink, and
 * RemoveEmptiedFolders then climbs back from that name.
 */
#include "engine/ListedFileRemoval.h"

#include <windows.h>

#include "engine/InstalledFilesList.h"
#include "engine/LongPath.h"
#include "win/Handles.h"

namespace {

bool IsLink(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link at the list's own name as the link, not its
    // target. The sharing flags let the read go on while others hold the file open.
    win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file) return false;
    LARGE_INTEGER size = {};
    // A list over 64 MiB is not read, which also keeps its size within the DWORD passed to
    // ReadFile.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > 64 * 1024 * 1024) return false;
    bytes->resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty list skips ReadFile and counts as read; a short read counts as a failure.
    return bytes->empty() ||
           (ReadFile(file.get(), &(*bytes)[0], static_cast<DWORD>(bytes->size()), &read, nullptr) && read == bytes->size());
}

// True when no folder between the install folder and the name is a link; false also when
// one of them is missing (then nothing below it is there either).
bool WayIsLinkFree(const std::wstring& extendedFolder, const std::wstring& name, bool* missing) {
    // Folders come outermost first, so a link is met before anything below it is asked about. A
    // name with no folders passes with `missing` left false.
    for (const std::wstring& folder : FoldersOfName(name)) {
        const DWORD attributes = GetFileAttributesW(ExtendedChildPath(extendedFolder, folder).c_str());
        *missing = attributes == INVALID_FILE_ATTRIBUTES;
        if (*missing || IsLink(attributes)) return false;
    }
    return true;
}

}  // namespace

std::vector<std::wstring> ReadInstalledFiles(const std::wstring& extendedFolder) {
    bool missing = false;
    std::string bytes;
    if (!WayIsLinkFree(extendedFolder, kInstalledFilesList, &missing) ||
        !ReadWholeFile(ExtendedChildPath(extendedFolder, kInstalledFilesList), &bytes))
        return {};
    return ParseInstalledFiles(bytes);
}

bool DeleteFileOrLink(const std::wstring& path, uint32_t attributes) {
    const auto remove = [&] {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str());
    };
    if (remove()) return true;
    // Only a read-only mark earns a second try; any other failure ends here.
    if (!(attributes & FILE_ATTRIBUTE_READONLY)) return false;
    SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    return remove() != FALSE;
}

ListedFileRemoval RemoveListedFile(const std::wstring& extendedFolder, const std::wstring& name) {
    bool missing = false;
    // A missing folder means nothing below it is there either; a linked folder is left alone.
    if (!WayIsLinkFree(extendedFolder, name, &missing))
        return missing ? ListedFileRemoval::Gone : ListedFileRemoval::BelowLink;
    const std::wstring path = ExtendedChildPath(extendedFolder, name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return ListedFileRemoval::Gone;
    // A real folder where the file was is not the product's file.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !IsLink(attributes)) return ListedFileRemoval::Gone;
    return DeleteFileOrLink(path, attributes) ? ListedFileRemoval::Gone : ListedFileRemoval::Stays;
}

void RemoveEmptiedFolders(const std::wstring& extendedFolder, const std::wstring& name) {
    bool missing = false;
    if (!WayIsLinkFree(extendedFolder, name, &missing)) return;
    const std::vector<std::wstring> folders = FoldersOfName(name);
    // Deepest first: RemoveDirectoryW fails on a folder that still holds something. Each outer
    // folder then holds at least that folder, so the climb stops at the first failure.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        if (!RemoveDirectoryW(ExtendedChildPath(extendedFolder, *folder).c_str())) return;
}

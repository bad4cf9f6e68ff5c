#include "engine/PackageFileMapping.h"

#include <algorithm>

namespace {

// The mapping keeps the fixed name earlier versions gave it, though nothing here opens it by
// name: it is part of what an install shows the rest of the system, and a program of the same
// user may look for it. Two installs never meet on it, since only one installer runs at a time
// (its single-instance mutex); tests that map packages run one at a time for the same reason.
constexpr wchar_t kMappingName[] = L"_MAP_NAME_";

// Maps the bytes from `offset` on, at most kPackageViewBytes of them, into `mapping.view`;
// the view starts at the aligned offset at or before `offset`. How many bytes from `offset`
// on it shows, or 0 when it can't be mapped.
uint32_t MapViewAt(FileMapping& mapping, uint32_t offset) {
    const uint32_t start = offset / kViewAlignment * kViewAlignment;
    const uint32_t length = std::min(kPackageViewBytes, mapping.size - start);
    mapping.view.reset();
    mapping.view.reset(MapViewOfFile(mapping.mapping.get(), FILE_MAP_READ, 0, start, length));
    return mapping.view ? length - (offset - start) : 0;
}

// Maps the file at `path` read-only under `name` (none when null); see MapPackageFile.
DWORD MapFile(const wchar_t* path, const wchar_t* name, FileMapping& mapping) {
    mapping.Release();
    FileMapping opened;
    opened.file.reset(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!opened.file) return GetLastError();
    LARGE_INTEGER size;
    if (!GetFileSizeEx(opened.file.get(), &size)) return GetLastError();
    if (size.QuadPart == 0 || size.QuadPart > MAXDWORD) return ERROR_INVALID_DATA;
    opened.size = static_cast<uint32_t>(size.QuadPart);
    opened.mapping.reset(CreateFileMappingW(opened.file.get(), nullptr, PAGE_READONLY, 0, opened.size, name));
    if (!opened.mapping) return GetLastError();
    if (name && GetLastError() == ERROR_ALREADY_EXISTS) return ERROR_ALREADY_EXISTS;
    if (MapViewAt(opened, 0) == 0) return GetLastError();
    opened.file.reset();
    mapping = std::move(opened);
    return ERROR_SUCCESS;
}

}  // namespace

DWORD MapPackageFile(const wchar_t* path, FileMapping& mapping) { return MapFile(path, kMappingName, mapping); }

DWORD MapFileForReading(const wchar_t* path, FileMapping& mapping) { return MapFile(path, nullptr, mapping); }

const uint8_t* ViewBytes(FileMapping& mapping, uint32_t offset, uint32_t length) {
    if (offset > mapping.size || length > mapping.size - offset) return nullptr;
    const uint32_t shown = MapViewAt(mapping, offset);
    return shown >= length && length > 0 ? mapping.bytes() + offset % kViewAlignment : nullptr;
}

InputPiece MappedFileInput::Next() {
    if (failed() || next_ >= mapping_.size) return {};
    const uint32_t length = MapViewAt(mapping_, next_);
    if (length == 0) {
        error_ = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_READ_FAULT;
        return {};
    }
    const uint8_t* bytes = mapping_.bytes() + next_ % kViewAlignment;
    next_ += length;
    return {bytes, length};
}

#include "engine/PackageFileMapping.h"

namespace {
constexpr wchar_t kMappingName[] = L"_MAP_NAME_";
}

bool MapPackageFile(const wchar_t* path, FileMapping& mapping) {
    mapping.Release();
    FileMapping opened;
    opened.file.reset(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!opened.file) return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(opened.file.get(), &size)) return false;
    if (size.QuadPart == 0 || size.QuadPart > MAXDWORD) {
        SetLastError(ERROR_INVALID_DATA);
        return false;
    }
    opened.size = static_cast<uint32_t>(size.QuadPart);

    opened.mapping.reset(CreateFileMappingW(opened.file.get(), nullptr, PAGE_READONLY, 0, opened.size, kMappingName));
    if (!opened.mapping) return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS) return false;
    opened.view.reset(MapViewOfFile(opened.mapping.get(), FILE_MAP_READ, 0, 0, opened.size));
    if (!opened.view) return false;

    opened.file.reset();
    mapping = std::move(opened);
    return true;
}

#include "engine/DirectoryPath.h"

#include <windows.h>

#include "path/PathText.h"

bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool CreateDirectoryPath(const wchar_t* path) {
    if (!path) return false;
    const std::wstring full = path;
    for (size_t i = 0; i < full.size(); ++i) {
        if (!IsPathSeparator(full[i]) || i == 0) continue;
        const std::wstring prefix = full.substr(0, i);
        if (!PathExists(prefix) && !CreateDirectoryW(prefix.c_str(), nullptr)) return false;
    }
    return true;
}

#include "engine/DirectoryPath.h"

#include <windows.h>

namespace {
bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }
}  // namespace

bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool CreateDirectoryPath(const wchar_t* path) {
    if (!path) return false;
    const std::wstring full = path;
    for (size_t i = 0; i < full.size(); ++i) {
        if (!IsSeparator(full[i]) || i == 0) continue;
        const std::wstring prefix = full.substr(0, i);
        if (!PathExists(prefix) && !CreateDirectoryW(prefix.c_str(), nullptr)) return false;
    }
    return true;
}

std::wstring JoinPath(const std::wstring& directory, const std::wstring& name) {
    if (directory.empty() || IsSeparator(directory.back())) return directory + name;
    return directory + L'\\' + name;
}

/*
 * Converts between full paths and their "\\?\" form, and joins package-relative names onto an
 * extended folder. Only ExtendedFolderPath calls Windows, to make a folder full before converting
 * it.
 */
#include "engine/LongPath.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace {

constexpr wchar_t kExtendedPrefix[] = L"\\\\?\\";
constexpr wchar_t kExtendedUncPrefix[] = L"\\\\?\\UNC\\";

}  // namespace

std::wstring ExtendedLengthPath(const std::wstring& fullPath) {
    if (fullPath.rfind(kExtendedPrefix, 0) == 0) return fullPath;
    // Any path starting with two backslashes is taken as UNC: that pair is replaced by the UNC
    // prefix.
    if (fullPath.rfind(L"\\\\", 0) == 0) return kExtendedUncPrefix + fullPath.substr(2);
    return kExtendedPrefix + fullPath;
}

std::wstring DisplayPath(const std::wstring& path) {
    // The UNC prefix is tested first because it also begins with the plain prefix.
    if (path.rfind(kExtendedUncPrefix, 0) == 0) return L"\\\\" + path.substr(wcslen(kExtendedUncPrefix));
    if (path.rfind(kExtendedPrefix, 0) == 0) return path.substr(wcslen(kExtendedPrefix));
    return path;
}

std::wstring ExtendedFolderPath(const std::wstring& folder) {
    if (folder.empty()) return L"";
    if (folder.rfind(kExtendedPrefix, 0) == 0) return folder.back() == L'\\' ? folder : folder + L'\\';
    // Called with no buffer, GetFullPathNameW returns the size it needs, terminator included.
    const DWORD needed = GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return L"";
    std::vector<wchar_t> full(needed + 1);
    const DWORD length = GetFullPathNameW(folder.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // A result at or above the buffer's size means the path did not fit, and it is refused.
    if (length == 0 || length >= full.size()) return L"";
    std::wstring path(full.data(), length);
    if (path.back() != L'\\') path += L'\\';
    return ExtendedLengthPath(path);
}

std::wstring ExtendedChildPath(const std::wstring& extendedFolder, const std::wstring& relativeName) {
    std::wstring path = extendedFolder + relativeName;
    // Only the relative part is scanned, so the folder part keeps its characters as given.
    for (size_t i = extendedFolder.size(); i < path.size(); ++i)
        if (path[i] == L'/') path[i] = L'\\';
    return path;
}

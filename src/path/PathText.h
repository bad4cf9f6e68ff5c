// Path text as Windows writes it: "\" and "/" both separate components. Plain code: no
// windows.h, nothing touches the disk.
#pragma once

#include <string>

inline bool IsPathSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

inline bool EndsWithSeparator(const std::wstring& path) { return !path.empty() && IsPathSeparator(path.back()); }

// `folder` ending with a separator: "\" is added unless one ends it already.
inline std::wstring WithTrailingSeparator(std::wstring folder) {
    if (!EndsWithSeparator(folder)) folder += L'\\';
    return folder;
}

// `folder` without the separators that end it.
inline std::wstring WithoutTrailingSeparator(std::wstring folder) {
    while (EndsWithSeparator(folder)) folder.pop_back();
    return folder;
}

// `folder` + `name`, with one separator between them (none added after an empty folder).
inline std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    return folder.empty() ? name : WithTrailingSeparator(folder) + name;
}

// Everything up to and including the last separator, or "" when there is none.
inline std::wstring FolderPartOf(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// Everything after the last separator: the whole path when there is none.
inline std::wstring FileNamePartOf(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

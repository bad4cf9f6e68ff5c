/*
 * Checks only a typed install path's syntax: its length bounds, a drive-letter prefix, and no
 * refused characters after that prefix.
 */
#include "steps/InstallPathRules.h"

#include <cwchar>

#include "path/PathText.h"

namespace {

constexpr size_t kMinLength = 3;
constexpr size_t kMaxLength = 260;
constexpr wchar_t kRefusedCharacters[] = {L':', L'*', L'?', L'"', L'<', L'>', L'|'};

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsRefused(wchar_t c) {
    for (wchar_t refused : kRefusedCharacters)
        if (c == refused) return true;
    return false;
}

}  // namespace

bool IsValidInstallPath(const wchar_t* path) {
    if (path == nullptr || *path == L'\0') return false;
    const size_t length = wcslen(path);
    if (length < kMinLength || length > kMaxLength) return false;
    // "C:\Apps" passes this test, while "\\server\share" and "1:\x" fail it.
    if (!IsAsciiLetter(path[0]) || path[1] != L':' || !IsPathSeparator(path[2])) return false;
    // The check starts at the fourth character, so "C:\a:b" is refused for its second colon.
    for (size_t i = kMinLength; i < length; ++i)
        if (IsRefused(path[i])) return false;
    return true;
}

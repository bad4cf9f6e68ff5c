/*
 * Builds the install log's text: step names from the step table, package check outcomes,
 * timestamped UTF-8 lines, and the file version found in a version resource block. FormatText does
 * all the wide-string formatting through one fixed buffer, so each formatted text is cut to at
 * most 1023 characters.
 */
#include "engine/InstallLogText.h"

#include <cstdarg>
#include <cstring>
#include <cwchar>

#include "engine/InstallStep.h"

namespace {

constexpr DWORD kFixedFileInfoSignature = 0xFEEF04BD;

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    // The first call only measures the UTF-8 length; a zero result, from a failed conversion,
    // gives an empty string.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &utf8[0], length, nullptr,
                            nullptr);
    return utf8;
}

}  // namespace

std::wstring InstallStepName(uint32_t stepId) {
    if (const InstallStepRow* row = FindInstallStep(stepId)) return row->logName;
    return FormatText(L"step %u", stepId);
}

std::wstring PackageCheckText(const PackageCheckResult& check) {
    switch (check.state) {
    case CheckState::Intact:
        return FormatText(L"checked, XXH3-64 %016I64x as recorded", check.found);
    case CheckState::Damaged:
        return FormatText(L"DAMAGED, check value (XXH3-64) expected %016I64x, found %016I64x", check.expected,
                          check.found);
    case CheckState::NotChecked:
        break;
    }
    return L"not checked, the package carries no check value";
}

std::string FormatLogLine(const SYSTEMTIME& time, DWORD threadId, const std::wstring& text) {
    return Utf8(FormatText(L"%04u-%02u-%02u %02u:%02u:%02u.%03u [T%04lx] ", time.wYear, time.wMonth, time.wDay,
                           time.wHour, time.wMinute, time.wSecond, time.wMilliseconds, threadId) +
                text + L"\r\n");
}

// The fixed part of a version block follows its key, aligned to 4 bytes; it is found by
// its signature so the key's length does not matter.
std::wstring FixedFileVersion(const void* versionBlock, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(versionBlock);
    if (!bytes) return {};
    // Steps every 4 bytes, the alignment the fixed part keeps, and copies each candidate out
    // rather than casting, so the block's own alignment does not matter.
    for (size_t at = 0; at + sizeof(VS_FIXEDFILEINFO) <= size; at += 4) {
        VS_FIXEDFILEINFO info;
        std::memcpy(&info, bytes + at, sizeof info);
        if (info.dwSignature != kFixedFileInfoSignature) continue;
        // The high half of each word comes first: MS 0x00010000 and LS 0x000E0000 give 1.0.14.0.
        return FormatText(L"%u.%u.%u.%u", HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS),
                          HIWORD(info.dwFileVersionLS), LOWORD(info.dwFileVersionLS));
    }
    return {};
}

bool InstallLogNeedsRotation(uint64_t sizeBytes) { return sizeBytes > kInstallLogCapBytes; }

std::wstring FormatText(const wchar_t* format, ...) {
    wchar_t buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    // The count leaves out the last slot, and the terminator is written there regardless; when the
    // text does not fit, the length is negative and the cut-off buffer is used up to that
    // terminator.
    const int length = _vsnwprintf(buffer, sizeof buffer / sizeof buffer[0] - 1, format, arguments);
    va_end(arguments);
    buffer[sizeof buffer / sizeof buffer[0] - 1] = L'\0';
    return length < 0 ? std::wstring(buffer) : std::wstring(buffer, static_cast<size_t>(length));
}

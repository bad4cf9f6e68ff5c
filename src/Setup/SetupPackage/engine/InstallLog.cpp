/*
 * Writes the install log as timestamped UTF-8 lines in the temporary folder, opening the file anew
 * for each line under one lock shared by every thread. LogRunStart first moves an oversized log
 * aside, then records the installer's version and path and the Windows version; the other entry
 * points format their one or two lines and hand them to AppendLine. Open and write failures drop
 * the line, and KeepLastError puts the thread's last error back afterwards.
 */
#include "engine/InstallLog.h"

#include <string>

#include "engine/InstallLogText.h"
#include "win/CriticalSection.h"
#include "win/ErrorText.h"
#include "win/Handles.h"
#include "win/TemporaryFolder.h"

namespace {

// Keeps the thread's last error across a log call, so logging never changes what a caller
// reports.
class KeepLastError {
public:
    // Saves the last error at construction and restores it in the destructor, so every return path
    // of the holder is covered.
    KeepLastError() : error_(GetLastError()) {}
    ~KeepLastError() { SetLastError(error_); }
    KeepLastError(const KeepLastError&) = delete;
    KeepLastError& operator=(const KeepLastError&) = delete;

private:
    DWORD error_;
};

// The worker and the window thread both write; one line at a time.
win::CriticalSection& LogLock() {
    static win::CriticalSection lock;
    return lock;
}

void AppendLine(const std::wstring& text) {
    const KeepLastError keep;
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string line = FormatLogLine(now, GetCurrentThreadId(), text);
    const std::wstring path = InstallLogPath();
    if (path.empty()) return;
    // Formatting and the path lookup happen before the lock; only the open and the write are
    // serialized, so two threads never write at the same moment.
    win::CriticalSectionLock hold(LogLock());
    // OPEN_ALWAYS creates the log for the first line, and FILE_APPEND_DATA puts every write at the
    // end of the file.
    win::UniqueFile file(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    DWORD written = 0;
    // The count written is not checked: a failed or short write just loses the line.
    WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// Moves a log past the cap to the old log's name, replacing the previous old log.
void KeepLogBounded() {
    const std::wstring path = InstallLogPath();
    if (path.empty()) return;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return;
    // The 64-bit size is joined from its two 32-bit halves before the cap is checked.
    const uint64_t size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (!InstallLogNeedsRotation(size)) return;
    const std::wstring old = win::TemporaryFolder() + kOldInstallLogName;
    // Held so no line is appended while the file is renamed; if the move fails, the log stays
    // where it is and keeps growing.
    win::CriticalSectionLock hold(LogLock());
    MoveFileExW(path.c_str(), old.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::wstring OwnPath() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
    // A length of MAX_PATH + 1 means the path was cut off, so only shorter results are used.
    return length > 0 && length <= MAX_PATH ? std::wstring(path, length) : std::wstring(L"(path too long)");
}

std::wstring OwnVersion() {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16));
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* block = loaded ? LockResource(loaded) : nullptr;
    const std::wstring version = block ? FixedFileVersion(block, SizeofResource(module, resource)) : L"";
    return version.empty() ? L"(no version)" : version;
}

// The version the system really runs: RtlGetVersion answers whatever the manifest says.
std::wstring WindowsVersionText() {
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    const auto getVersion = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOEXW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    // Found by name in ntdll; a missing function or a nonzero status gives "(unknown)".
    if (!getVersion || getVersion(&info) != 0) return L"(unknown)";
    return FormatText(L"%lu.%lu build %lu%ls%ls, %ls", info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber,
                      info.szCSDVersion[0] ? L" " : L"", info.szCSDVersion,
                      info.wProductType == VER_NT_WORKSTATION ? L"workstation" : L"server");
}

std::wstring ErrorInWords(DWORD error) {
    // The system words for 0 ("The operation completed successfully") would mislead here.
    return error == ERROR_SUCCESS ? L"the step left no error code" : win::ErrorText(error);
}

}  // namespace

std::wstring InstallLogPath() {
    const std::wstring folder = win::TemporaryFolder();
    return folder.empty() ? folder : folder + kInstallLogName;
}

void LogRunStart() {
    const KeepLastError keep;
    KeepLogBounded();
    AppendLine(L"==== installer " + OwnVersion() + L" started: " + OwnPath());
    AppendLine(L"Windows " + WindowsVersionText());
}

void LogInstallStart(const std::wstring& installDir, const InstallStep* steps, uint32_t stepCount) {
    std::wstring ids;
    // Joins the ids with ", ", e.g. "0, 1, 4, 7"; no steps give an empty list.
    for (uint32_t i = 0; i < stepCount; ++i) ids += (i ? L", " : L"") + FormatText(L"%u", steps[i].id);
    AppendLine(L"install into \"" + installDir + L"\", steps " + ids);
}

void LogPackage(uint64_t packageBytes, uint32_t recordsWritten) {
    AppendLine(FormatText(L"package: %I64u bytes, %u records written", packageBytes, recordsWritten));
}

void LogPackageCheck(const wchar_t* what, const PackageCheckResult& check) {
    AppendLine(std::wstring(what) + L": " + PackageCheckText(check));
}

void LogStep(uint32_t stepId, bool succeeded, DWORD error, DWORD durationMs) {
    const KeepLastError keep;
    const std::wstring step = FormatText(L"step %u (%ls)", stepId, InstallStepName(stepId).c_str());
    // A step that succeeded may leave any last error behind; only a failure's code means something.
    if (succeeded) {
        AppendLine(step + FormatText(L": done, %lu ms", durationMs));
        return;
    }
    AppendLine(step + FormatText(L": FAILED, error %lu, %lu ms", error, durationMs));
    // A failure gets a second line that names the step, its code and the system's words for that
    // code.
    AppendLine(L"install failed at " + step + FormatText(L": error %lu: ", error) + ErrorInWords(error));
}

void LogWindowClosed(const wchar_t* page) { AppendLine(std::wstring(L"window closed on the ") + page + L" page"); }

void LogRunEnd(int exitCode) { AppendLine(FormatText(L"==== installer ended, exit code %d", exitCode)); }

#include "uninstaller/TemporaryCopy.h"

#include <windows.h>

#include <vector>

#include "uninstaller/CopyCommandLine.h"
#include "uninstaller/InstallFolder.h"
#include "uninstaller/TreeRemoval.h"
#include "win/Handles.h"
#include "win/TemporaryFolder.h"

namespace {

constexpr wchar_t kCopyFolderPrefix[] = L"VyrUninstall-";
constexpr int kFolderAttempts = 100;

std::wstring FileNameOf(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/")); }

// A folder that did not exist before, so nothing planted in it can sit beside the copy.
std::wstring CreateFreshTemporaryFolder() {
    const std::wstring temp = win::TemporaryFolder();
    if (temp.empty()) return L"";
    const std::wstring base = temp + kCopyFolderPrefix + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
        const std::wstring folder = base + std::to_wstring(GetTickCount() + attempt);
        if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return L"";
    }
    return L"";
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH + 1);
    return length > 0 && length <= MAX_PATH ? std::wstring(folder, length) : L"";
}

// Starts the copy with an inheritable handle of this process; the copy starts in the
// system folder, so it holds no folder of the install as its current folder.
bool StartCopy(const std::wstring& copy, const std::wstring& installFolder) {
    HANDLE rawSelf = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &rawSelf, SYNCHRONIZE,
                         TRUE, 0))
        return false;
    win::UniqueHandle self(rawSelf);
    std::wstring commandLine = CopyCommandLine(copy, {installFolder, reinterpret_cast<std::uintptr_t>(rawSelf)});
    const std::wstring startFolder = SystemFolder();
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        startFolder.empty() ? nullptr : startFolder.c_str(), &startup, &started))
        return false;
    win::UniqueHandle process(started.hProcess);
    win::UniqueHandle thread(started.hThread);
    return true;
}

}  // namespace

bool StartTemporaryCopy(const std::wstring& program, const std::wstring& installFolder) {
    const std::wstring folder = CreateFreshTemporaryFolder();
    if (folder.empty()) return false;
    const std::wstring copy = folder + L"\\" + FileNameOf(program);
    if (CopyFileW(program.c_str(), copy.c_str(), TRUE) && StartCopy(copy, installFolder)) return true;
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(folder.c_str());
    return false;
}

void WaitForOriginal(std::uintptr_t originalProcess) {
    win::UniqueHandle original(reinterpret_cast<HANDLE>(originalProcess));
    WaitForSingleObject(original.get(), INFINITE);
}

void ScheduleRemovalOfCopy(const std::wstring& copy) {
    MoveFileExW(copy.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    MoveFileExW(FolderOf(copy).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

void RemoveEarlierCopies(const std::wstring& temporaryFolder, const std::wstring& program) {
    std::vector<FolderEntry> entries;
    ListFolder(temporaryFolder, &entries);
    for (const FolderEntry& entry : entries) {
        if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY) || entry.name.rfind(kCopyFolderPrefix, 0) != 0) continue;
        const std::wstring folder = temporaryFolder + entry.name + L"\\";
        std::vector<FolderEntry> inside;
        ListFolder(folder, &inside);
        const bool onlyTheCopy = inside.size() == 1 && !(inside[0].attributes & FILE_ATTRIBUTE_DIRECTORY) &&
                                 SamePath(inside[0].name, FileNameOf(program));
        if (!inside.empty() && !onlyTheCopy) continue;
        if (onlyTheCopy && !DeleteFileW((folder + inside[0].name).c_str())) continue;
        RemoveDirectoryW(folder.c_str());
    }
}

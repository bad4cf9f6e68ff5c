/*
 * Lets the uninstaller delete its own file. The original copies its program into a new folder
 * under the temporary folder and starts the copy with inheritable handles of itself and of a
 * manual-reset event. It then waits in WaitForCopy. The copy rebuilds those handles as an
 * OriginalUninstaller, reads the original's path and removes the product. It then sets the event
 * and waits for the original to end. Because a running copy can't delete itself,
 * ScheduleRemovalOfCopy and a later RemoveEarlierCopies clean up after it.
 */
#include "uninstaller/TemporaryCopy.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "path/PathText.h"
#include "uninstaller/CopyCommandLine.h"
#include "uninstaller/InstallFolder.h"
#include "uninstaller/TreeRemoval.h"
#include "win/Handles.h"
#include "win/TemporaryFolder.h"

namespace {

constexpr wchar_t kCopyFolderPrefix[] = L"VyrUninstall-";
constexpr int kFolderAttempts = 100;

// A folder that did not exist before, so nothing planted in it can sit beside the copy.
std::wstring CreateFreshTemporaryFolder() {
    const std::wstring temp = win::TemporaryFolder();
    if (temp.empty()) return L"";
    const std::wstring base = temp + kCopyFolderPrefix + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
        // Example: process 412 at tick 5000 tries "VyrUninstall-412-5000", then "-5001", and so
        // on. Only ERROR_ALREADY_EXISTS leads to another try.
        const std::wstring folder = base + std::to_wstring(GetTickCount() + attempt);
        if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return L"";
    }
    return L"";
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH + 1);
    // A result of 0, or one larger than the buffer, gives "". The copy then starts without a named
    // folder and inherits this process's current folder.
    return length > 0 && length <= MAX_PATH ? std::wstring(folder, length) : L"";
}

HANDLE InheritableSelf() {
    HANDLE self = nullptr;
    // The pseudo-handle becomes a real, inheritable handle that has only the rights the copy
    // needs: waiting and QueryFullProcessImageNameW.
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                         SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, TRUE, 0))
        return nullptr;
    return self;
}

HANDLE InheritableEvent() {
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    // Manual reset and not set at first, so after one SetEvent the event stays set for any later
    // wait.
    return CreateEventW(&inheritable, TRUE, FALSE, nullptr);
}

// Starts the copy with inheritable handles of this process and of the release event; the
// copy starts in the system folder, so it holds no folder of the install as its current
// folder.
bool StartCopy(const std::wstring& copy, CopyRequest request, StartedCopy* started) {
    win::UniqueHandle self(InheritableSelf());
    win::UniqueHandle released(InheritableEvent());
    if (!self || !released) return false;
    // Inherited handles keep their values in the child, so the numbers written on the command line
    // are valid there.
    request.originalProcess = reinterpret_cast<std::uintptr_t>(self.get());
    request.releaseEvent = reinterpret_cast<std::uintptr_t>(released.get());
    std::wstring commandLine = CopyCommandLine(copy, request);
    const std::wstring startFolder = SystemFolder();
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command-line buffer, which is why it is given a mutable
    // string. Handle inheritance is on.
    if (!CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        startFolder.empty() ? nullptr : startFolder.c_str(), &startup, &process))
        return false;
    // Only the process handle is kept. The thread handle and this process's `self` handle close at
    // the end of the scope, while the child's inherited copy of `self` stays open.
    win::UniqueHandle thread(process.hThread);
    started->process.reset(process.hProcess);
    started->released = std::move(released);
    return true;
}

}  // namespace

bool StartTemporaryCopy(const std::wstring& program, CopyRequest request, StartedCopy* started) {
    const std::wstring folder = CreateFreshTemporaryFolder();
    if (folder.empty()) return false;
    const std::wstring copy = folder + L"\\" + FileNamePartOf(program);
    // CopyFileW refuses to overwrite an existing file. On any failure the copy and its folder are
    // removed again.
    if (CopyFileW(program.c_str(), copy.c_str(), TRUE) && StartCopy(copy, std::move(request), started)) return true;
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(folder.c_str());
    return false;
}

int WaitForCopy(const StartedCopy& copy) {
    const HANDLE waited[] = {copy.released.get(), copy.process.get()};
    // The event is first in the array, so it wins when both are set. Any other result, such as the
    // copy ending or the wait failing, gives the copy's exit code, or -1 when that can't be read.
    if (WaitForMultipleObjects(2, waited, FALSE, INFINITE) == WAIT_OBJECT_0) return 0;
    DWORD code = 0;
    return GetExitCodeProcess(copy.process.get(), &code) ? static_cast<int>(code) : -1;
}

// Takes ownership of the two inherited handle values parsed from the command line.
OriginalUninstaller::OriginalUninstaller(const CopyRequest& request)
    : process_(reinterpret_cast<HANDLE>(request.originalProcess)),
      released_(reinterpret_cast<HANDLE>(request.releaseEvent)) {}

std::wstring OriginalUninstaller::Program() const {
    wchar_t path[MAX_PATH + 1] = {};
    DWORD length = MAX_PATH + 1;
    // On success `length` holds the number of characters written, without the terminator.
    if (!QueryFullProcessImageNameW(process_.get(), 0, path, &length)) return L"";
    return std::wstring(path, length);
}

void OriginalUninstaller::ReleaseAndWait() {
    // The event is set before waiting: the original's WaitForCopy then returns 0 and the original
    // ends, which ends this wait.
    SetEvent(released_.get());
    WaitForSingleObject(process_.get(), INFINITE);
}

void ScheduleRemovalOfCopy(const std::wstring& copy) {
    // A null target with the delay flag means the file is deleted at restart. The file is listed
    // before its folder so that the folder is empty by then.
    MoveFileExW(copy.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    MoveFileExW(WithoutTrailingSeparator(FolderPartOf(copy)).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

void RemoveEarlierCopies(const std::wstring& temporaryFolder, const std::wstring& program) {
    std::vector<FolderEntry> entries;
    ListFolder(temporaryFolder, &entries);
    for (const FolderEntry& entry : entries) {
        // `rfind(prefix, 0)` tests whether the name starts with the prefix; entries that aren't
        // folders with that prefix are skipped.
        if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY) || entry.name.rfind(kCopyFolderPrefix, 0) != 0) continue;
        const std::wstring folder = temporaryFolder + entry.name + L"\\";
        std::vector<FolderEntry> inside;
        ListFolder(folder, &inside);
        const bool onlyTheCopy = inside.size() == 1 && !(inside[0].attributes & FILE_ATTRIBUTE_DIRECTORY) &&
                                 SamePath(inside[0].name, FileNamePartOf(program));
        // An empty folder is removed too, but a folder holding anything besides one file named
        // like the program stays.
        if (!inside.empty() && !onlyTheCopy) continue;
        // A copy that still runs can't be deleted, so its folder stays for a later call.
        if (onlyTheCopy && !DeleteFileW((folder + inside[0].name).c_str())) continue;
        RemoveDirectoryW(folder.c_str());
    }
}

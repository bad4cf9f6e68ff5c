#include "uninstaller/UninstallerProcess.h"

#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include "product/BrowserRunning.h"
#include "product/ProductFacts.h"
#include "uninstaller/CopyCommandLine.h"
#include "uninstaller/FolderIdentity.h"
#include "uninstaller/InstallFolder.h"
#include "uninstaller/RemovalPlan.h"
#include "uninstaller/RemovalRun.h"
#include "uninstaller/TemporaryCopy.h"
#include "uninstaller/UninstallEntry.h"
#include "uninstaller/UninstallResult.h"
#include "uninstaller/UninstallTexts.h"
#include "win/Handles.h"
#include "win/OleApartment.h"
#include "win/TemporaryFolder.h"

namespace {

std::wstring ModulePath() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
    return length > 0 && length <= MAX_PATH ? std::wstring(path, length) : L"";
}

std::wstring SpecialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : L"";
}

bool IsInstall(const std::wstring& installFolder) {
    return !installFolder.empty() &&
           GetFileAttributesW((installFolder + kUninstallerRelativePath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The install the uninstall entry names is this one: the same folder on disk.
bool IsRegisteredInstall(const std::wstring& installFolder, const UninstallEntry& entry) {
    return entry.exists && SameFolderOnDisk(installFolder, RegisteredFolder(entry.installLocation, entry.uninstallString));
}

// The folder as Windows reads it, ending with "\": the paths removed are made from it.
std::wstring FullFolderPath(const std::wstring& folder) {
    wchar_t full[MAX_PATH + 1] = {};
    const DWORD length = GetFullPathNameW(folder.c_str(), MAX_PATH + 1, full, nullptr);
    return length > 0 && length <= MAX_PATH ? CanonicalFolder(std::wstring(full, length)) : L"";
}

int Finish(UninstallResult result, const std::vector<std::wstring>& left = {}) {
    const ResultMessage message = MessageFor(result, left);
    if (!message.text.empty())
        MessageBoxW(nullptr, message.text.c_str(), kUninstallTitle, MB_OK | message.icon | MB_SETFOREGROUND);
    return ExitCodeOf(result);
}

// OK is the default button, so Enter uninstalls and Esc (Cancel) declines.
bool PersonConfirms() {
    return MessageBoxW(nullptr, kConfirmText, kUninstallTitle,
                       MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1 | MB_SETFOREGROUND) == IDOK;
}

// "No" is the default button: Enter keeps the browsing data.
bool PersonRemovesProfile() {
    return MessageBoxW(nullptr, kRemoveProfileText, kUninstallTitle,
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SETFOREGROUND) == IDYES;
}

// The original: checks, asks, hands the removal to a temporary copy and ends with its result.
int RunOriginal() {
    const std::wstring program = ModulePath();
    RemoveEarlierCopies(win::TemporaryFolder(), program);
    const std::wstring installFolder = InstallFolderOf(program);
    if (!IsInstall(installFolder)) return Finish(UninstallResult::NotAnInstall);
    if (!IsRegisteredInstall(installFolder, ReadUninstallEntry())) return Finish(UninstallResult::NotRegistered);
    if (IsBrowserRunning()) return Finish(UninstallResult::BrowserRunning);
    if (!PersonConfirms()) return ExitCodeOf(UninstallResult::Declined);
    CopyRequest request;
    request.installFolder = installFolder;
    request.removeProfile = PersonRemovesProfile();
    StartedCopy copy;
    if (!StartTemporaryCopy(program, request, &copy)) return Finish(UninstallResult::CopyNotStarted);
    return WaitForCopy(copy);
}

// The copy: checks the hand-off and the registered install again, removes the product's
// files, lets the original end, removes the rest and says how it went.
int RunCopy(const CopyRequest& request) {
    ScheduleRemovalOfCopy(ModulePath());
    OriginalUninstaller original(request);
    const std::wstring installFolder = InstallFolderOf(original.Program());
    const UninstallEntry entry = ReadUninstallEntry();
    if (!IsInstall(installFolder) || !SameFolderOnDisk(installFolder, request.installFolder) ||
        !IsRegisteredInstall(installFolder, entry))
        return Finish(UninstallResult::NotRegistered);
    if (IsBrowserRunning()) return Finish(UninstallResult::BrowserRunning);

    // COM for the shell's link objects and verbs, for the life of the copy's run.
    win::OleApartment com;
    const std::wstring folder = FullFolderPath(installFolder);
    const RemovalPlan plan = PlanRemoval({folder, SpecialFolder(CSIDL_PROGRAMS), SpecialFolder(CSIDL_DESKTOPDIRECTORY),
                                          SpecialFolder(CSIDL_APPDATA), request.removeProfile});
    std::vector<std::wstring> left = CarryOut(plan.product, folder, entry);
    if (!left.empty()) return Finish(UninstallResult::PartlyRemoved, left);
    original.ReleaseAndWait();
    left = CarryOut(plan.closing, folder, entry);
    return Finish(ResultOfRemoval(left), left);
}

}  // namespace

int RunUninstaller(const wchar_t* commandLine) {
    CopyRequest request;
    return ParseCopyCommandLine(commandLine, &request) ? RunCopy(request) : RunOriginal();
}

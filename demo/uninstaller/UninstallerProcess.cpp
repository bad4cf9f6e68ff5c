#include "uninstaller/UninstallerProcess.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "BrowserMutex.h"
#include "steps/ProductFiles.h"
#include "uninstaller/CopyCommandLine.h"
#include "uninstaller/InstallFolder.h"
#include "uninstaller/RemovalPlan.h"
#include "uninstaller/RemovalRun.h"
#include "uninstaller/TemporaryCopy.h"
#include "uninstaller/UninstallResult.h"
#include "uninstaller/UninstallTexts.h"
#include "win/Handles.h"
#include "win/TemporaryFolder.h"

namespace {

// COM for the shell's link objects and verbs, for the life of the copy's run.
class ComApartment {
public:
    ComApartment() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (initialized_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialized_;
};

std::wstring ModulePath() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
    return length > 0 && length <= MAX_PATH ? std::wstring(path, length) : L"";
}

std::wstring SpecialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : L"";
}

// The mutex exists while the browser runs; a mutex of another user's or an elevated
// browser can't be opened but exists all the same.
bool BrowserIsRunning() {
    win::UniqueHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, kBrowserMutex));
    return mutex || GetLastError() == ERROR_ACCESS_DENIED;
}

bool IsInstall(const std::wstring& installFolder) {
    return !installFolder.empty() &&
           GetFileAttributesW((installFolder + kUninstallerRelativePath).c_str()) != INVALID_FILE_ATTRIBUTES;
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

// The original: checks, asks, and hands the removal to a temporary copy.
int RunOriginal() {
    const std::wstring program = ModulePath();
    RemoveEarlierCopies(win::TemporaryFolder(), program);
    const std::wstring installFolder = InstallFolderOf(program);
    if (!IsInstall(installFolder)) return Finish(UninstallResult::NotAnInstall);
    if (BrowserIsRunning()) return Finish(UninstallResult::BrowserRunning);
    if (!PersonConfirms()) return ExitCodeOf(UninstallResult::Declined);
    if (!StartTemporaryCopy(program, installFolder)) return Finish(UninstallResult::CopyNotStarted);
    return ExitCodeOf(UninstallResult::Removed);
}

// The copy: removes the install once the original has ended, and says how it went.
int RunCopy(const CopyRequest& request) {
    ScheduleRemovalOfCopy(ModulePath());
    WaitForOriginal(request.originalProcess);
    const std::wstring installFolder = WithTrailingSeparator(request.installFolder);
    if (!IsInstall(installFolder)) return Finish(UninstallResult::NotAnInstall);
    if (BrowserIsRunning()) return Finish(UninstallResult::BrowserRunning);

    ComApartment com;
    const ProductPlaces places{installFolder, SpecialFolder(CSIDL_PROGRAMS), SpecialFolder(CSIDL_DESKTOPDIRECTORY),
                               SpecialFolder(CSIDL_APPDATA)};
    const std::vector<std::wstring> left = CarryOut(PlanRemoval(places), installFolder);
    return Finish(ResultOfRemoval(left), left);
}

}  // namespace

int RunUninstaller(const wchar_t* commandLine) {
    CopyRequest request;
    return ParseCopyCommandLine(commandLine, &request) ? RunCopy(request) : RunOriginal();
}

#include "InstallerProcess.h"

#include "CAutoMutex.h"
#include "engine/DUduzoLogic.h"
#include "engine/InstallLog.h"
#include "ui/InstallerWindow.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowLayout.h"
#include "win/Handles.h"
#include "win/OleApartment.h"

namespace {

constexpr wchar_t kCompatibilityKeyPath[] =
    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Persisted";
constexpr DWORD kCompatibilityMark = 1;
constexpr int kWindowsNotCreated = 1;

// Brings the running installer's window (if it has one at the moment) to the front.
void RaiseRunningInstaller() {
    HWND running = FindWindowW(nullptr, kMainWindowTitle);
    if (!running) return;
    ShowWindow(running, SW_SHOWNORMAL);
    SetForegroundWindow(running);
    BringWindowToTop(running);
}

// Tells the compatibility assistant this program is known, when its per-user list exists.
// The key stays open until the process ends.
win::UniqueRegKey MarkForCompatibilityAssistant() {
    win::UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kCompatibilityKeyPath, 0, KEY_READ | KEY_WRITE, key.put()) != ERROR_SUCCESS)
        return key;
    wchar_t path[MAX_PATH] = {};
    if (GetModuleFileNameW(nullptr, path, MAX_PATH))
        RegSetValueExW(key.get(), path, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&kCompatibilityMark),
                       sizeof kCompatibilityMark);
    return key;
}

int RunMessageLoop() {
    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

// The window may have closed while the worker still runs the last steps.
void EndInstallJob() {
    DUduzoLogic* job = DUduzoLogic::GetInstance();
    if (job && job->workerThread) {
        WaitForSingleObject(job->workerThread.get(), INFINITE);
        job->workerThread.reset();
    }
    DUduzoLogic::DestroyInstance();
}

}  // namespace

int RunInstallerProcess() {
    HANDLE created = CreateMutexW(nullptr, TRUE, kSingleInstanceMutexName);
    const bool alreadyRunning = GetLastError() == ERROR_ALREADY_EXISTS;
    CAutoMutex instanceMutex(created);
    if (alreadyRunning) {
        RaiseRunningInstaller();
        return 0;
    }
    SetErrorMode(SEM_NOOPENFILEERRORBOX);
    LogRunStart();
    win::UniqueRegKey compatibilityKey = MarkForCompatibilityAssistant();

    const win::OleApartment windowThreadApartment;
    InstallerWindow* window = GetInstallerWindow();
    int exitCode = kWindowsNotCreated;
    if (window) {
        CreateUiResources(window);
        if (CreateMainWindow(window)) exitCode = RunMessageLoop();
    }

    EndInstallJob();
    if (window) {
        DestroyUiResources(window);
        DeleteInstallerWindow();
    }
    LogRunEnd(exitCode);
    return exitCode;
}

/*
 * Runs the installer process in order. It claims the single-instance mutex, or raises the running
 * installer and exits. Then it sets process-wide state, creates the UI resources and main window,
 * and pumps messages until the loop ends. Finally it waits for the install job's worker before
 * releasing the job, the UI resources and the window object. The COM apartment and the
 * compatibility key stay alive as locals for that whole span.
 */
#include "InstallerProcess.h"

#include "CAutoMutex.h"
#include "ProcessStartup.h"
#include "engine/DUduzoLogic.h"
#include "engine/InstallLog.h"
#include "ui/InstallerWindow.h"
#include "ui/KeyboardRouting.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowLayout.h"
#include "win/Handles.h"
#include "win/OleApartment.h"

namespace {

constexpr int kWindowsNotCreated = 1;

// Brings the running installer's window (if it has one at the moment) to the front.
void RaiseRunningInstaller() {
    // Found by title alone, so any top-level window with that title is the one raised.
    HWND running = FindWindowW(nullptr, kMainWindowTitle);
    if (!running) return;
    ShowWindow(running, SW_SHOWNORMAL);
    SetForegroundWindow(running);
    BringWindowToTop(running);
}

int RunMessageLoop(InstallerWindow& window) {
    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A message the keyboard routing consumes skips translation and dispatch.
        if (RouteKeyboardMessage(window, message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // After WM_QUIT, wParam holds the code given to PostQuitMessage, which becomes the exit code.
    return static_cast<int>(message.wParam);
}

// The window may have closed while the worker still runs the last steps.
void EndInstallJob() {
    if (DUduzoLogic* job = DUduzoLogic::GetInstance()) job->WaitForWorker();
    DUduzoLogic::DestroyInstance();
}

}  // namespace

int RunInstallerProcess() {
    HANDLE created = CreateMutexW(nullptr, TRUE, kSingleInstanceMutexName);
    // GetLastError is read right after CreateMutexW, before any other call can change it.
    const bool alreadyRunning = AnotherInstallerRuns(created, GetLastError());
    // The handle goes into the owner even when another installer runs, so it is closed on every
    // return path; a null handle is skipped by Close.
    CAutoMutex instanceMutex(created);
    if (alreadyRunning) {
        RaiseRunningInstaller();
        return 0;
    }
    SuppressSystemErrorBoxes();
    LogRunStart();
    win::UniqueRegKey compatibilityKey = MarkForCompatibilityAssistant(nullptr);

    const win::OleApartment windowThreadApartment;
    InstallerWindow* window = GetInstallerWindow();
    int exitCode = kWindowsNotCreated;
    if (window) {
        CreateUiResources(window);
        if (CreateMainWindow(window)) exitCode = RunMessageLoop(*window);
    }

    // Ends the job first, so the worker has finished before the window object and its resources
    // are released.
    EndInstallJob();
    if (window) {
        DestroyUiResources(window);
        DeleteInstallerWindow();
    }
    LogRunEnd(exitCode);
    return exitCode;
}

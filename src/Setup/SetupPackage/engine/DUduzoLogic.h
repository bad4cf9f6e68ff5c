// The install job: one per process. It holds the install directory, the ordered step
// list, the window to report to and the worker thread that runs the steps.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/DecodeProgress.h"
#include "engine/InstallStep.h"
#include "socket/CSocketMain.h"
#include "win/Handles.h"

class DUduzoLogic {
public:
    // The job, created on the first call. Main thread only.
    static DUduzoLogic* GetInstance();
    // Destroys the job (after its worker has ended) and forgets it.
    static void DestroyInstance();

    DUduzoLogic() = default;
    virtual ~DUduzoLogic();
    DUduzoLogic(const DUduzoLogic&) = delete;
    DUduzoLogic& operator=(const DUduzoLogic&) = delete;

    // Stores the directory, appending "\" unless it already ends in "\" or "/".
    void SetInstallDir(const wchar_t* text);
    // Copies one record to the end of the list; false (nothing stored) when the list is full.
    bool AddStep(const InstallStep& step);

    // Starts the worker on the listed steps; false when the thread can't start.
    bool StartWorker();
    // Waits until a started worker has ended, then forgets it. Main thread only.
    void WaitForWorker();
    // Worker entry for _beginthreadex; the argument is the job.
    static unsigned __stdcall InstallThreadProc(void* job);

    // Step handlers: nonzero for success.
    int ExtractPackage();
    int RegisterUninstallInfo();
    int NoOpStep();
    int CreateStartMenuShortcuts();
    int CreateDesktopShortcut();
    int CreateQuickLaunchShortcut();
    int LaunchBrowser();
    int CloseRunningBrowser();

    InstallStep steps[kMaxInstallSteps] = {};
    uint32_t stepCount = 0;
    std::wstring installDir;
    win::UniqueHandle workerThread;
    HWND notifyWindow = nullptr;
    // How far step 0 has decoded the package: written by the worker, read by the window.
    DecodeProgress packageProgress;
    std::unique_ptr<win::UniqueHandle> ownedHandle;
    std::unique_ptr<CSocketMain> messagingClient;  // optional; the installer never creates one
};

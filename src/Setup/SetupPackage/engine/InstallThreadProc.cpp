#include <objbase.h>

#include "engine/DUduzoLogic.h"
#include "engine/InstallLog.h"

// The worker: runs the listed steps in order, reports each one to the notify window and
// stops at the first failure. The window fills the job before this thread starts and does
// not touch it afterwards, so no lock is needed.
unsigned __stdcall DUduzoLogic::InstallThreadProc(void* argument) {
    auto* job = static_cast<DUduzoLogic*>(argument);
    if (!job) return ERROR_INVALID_PARAMETER;

    const uint32_t count = job->stepCount;
    LogInstallStart(job->installDir, job->steps, count);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (uint32_t i = 0; i < count; ++i) {
        const InstallStep& step = job->steps[i];
        const DWORD started = GetTickCount();
        SetLastError(ERROR_SUCCESS);
        const bool succeeded = (job->*step.handler)() != 0;
        LogStep(step.id, succeeded, GetLastError(), GetTickCount() - started);
        PostMessageW(job->notifyWindow, WM_SETUP_STEP, step.id, succeeded ? kStepSucceeded : kStepFailed);
        if (!succeeded) break;
    }
    job->stepCount = 0;
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}

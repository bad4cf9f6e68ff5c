#include "ui/InstallProgress.h"

#include <process.h>

#include "engine/DUduzoLogic.h"
#include "engine/InstallStep.h"
#include "ui/DirectoryBox.h"
#include "ui/FailurePage.h"
#include "ui/InstallChoice.h"
#include "ui/InstallerWindow.h"
#include "ui/MainWindowControls.h"
#include "ui/MainWindowLayout.h"
#include "ui/ProgressBar.h"
#include "ui/SkinImage.h"

namespace {

constexpr WPARAM kUninstallRegistrationStep = 1;

InstallChoice ChosenOptions(const InstallerWindow& window) {
    InstallChoice choice;
    choice.defaultBrowser = IsBoxChecked(window, kBoxDefaultBrowser);
    choice.desktopShortcut = IsBoxChecked(window, kBoxDesktopShortcut);
    choice.taskbarPin = IsBoxChecked(window, kBoxTaskbarPin);
    return choice;
}

// A new install from the failure page waits for the previous worker first: left running,
// it would reset the step count after the new list was filled.
void WaitForEarlierWorker(DUduzoLogic& job) {
    if (!job.workerThread) return;
    WaitForSingleObject(job.workerThread.get(), INFINITE);
    job.workerThread.reset();
}

void FillJob(InstallerWindow& window, DUduzoLogic& job) {
    wchar_t directory[kPathBufferLength] = {};
    GetWindowTextW(window.directoryBox.get(), directory, kDirectoryTextLimit);
    job.SetInstallDir(directory);
    job.notifyWindow = window.mainWindow;
    for (uint32_t id : ChooseInstallSteps(ChosenOptions(window))) job.AddStep(InstallStepTable[id]);
}

void StartWorker(DUduzoLogic& job) {
    job.workerThread.reset(
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &DUduzoLogic::InstallThreadProc, &job, 0, nullptr)));
}

void InvalidateStatusImage(InstallerWindow& window) {
    Gdiplus::Image* image = window.images[kProgress].get();
    const RECT area = {window.statusImageX, window.statusImageY, window.statusImageX + ImageWidth(image),
                       window.statusImageY + ImageHeight(image)};
    InvalidateRect(window.mainWindow, &area, FALSE);
}

void ShowFinished(InstallerWindow& window) {
    window.installing = 0;
    window.finished = 1;
    InvalidateStatusImage(window);
    KillTimer(window.mainWindow, TIMER_PROGRESS);
    OnProgressTick(window);
    SetTimer(window.mainWindow, TIMER_AUTO_CLOSE, kAutoClosePeriodMs, nullptr);
    ClearInstallFailureMark();
}

void ShowFailed(InstallerWindow& window) {
    window.installing = 0;
    window.finished = 0;
    KillTimer(window.mainWindow, TIMER_PROGRESS);
    ShowWindow(ButtonWindow(window, kButtonClose), SW_SHOW);
    ShowInstallFailure(window);
    InvalidateRect(window.mainWindow, nullptr, FALSE);
}

}  // namespace

void StartInstall(InstallerWindow& window) {
    if (!IsBoxChecked(window, kBoxAgreeLicense)) return;
    DUduzoLogic* job = DUduzoLogic::GetInstance();
    if (!job) return;
    WaitForEarlierWorker(*job);
    FillJob(window, *job);
    StartWorker(*job);
    KillTimer(window.mainWindow, TIMER_BROWSER_WATCH);
    SetTimer(window.mainWindow, TIMER_SHRINK, kShrinkPeriodMs, nullptr);
    SetTimer(window.mainWindow, TIMER_PROGRESS, kProgressPeriodMs, nullptr);
    window.installing = 1;
    window.progressFill = 0;
    HideAllControls(window);
    InvalidateStatusImage(window);
}

void OnProgressTick(InstallerWindow& window) {
    if (const DUduzoLogic* job = DUduzoLogic::GetInstance()) RefreshProgressBar(window, job->packageProgress);
}

void OnStepReport(InstallerWindow& window, WPARAM stepId, LPARAM result) {
    if (result == kStepFailed)
        ShowFailed(window);
    else if (stepId == kUninstallRegistrationStep)
        ShowFinished(window);
}

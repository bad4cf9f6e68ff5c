/*
 * Drives the install from the window's side. StartInstall reads the directory and the checked
 * boxes into the DUduzoLogic singleton, starts its worker and sets the progress timer.
 * OnProgressTick copies the job's packageProgress into the bar. OnStepReport answers the worker's
 * reports: any failed step moves to the failure page, and a step whose row asks for it moves to
 * the finished page. Both end pages stop the progress timer.
 */
#include "ui/InstallProgress.h"

#include "engine/DUduzoLogic.h"
#include "engine/InstallStep.h"
#include "ui/DirectoryBox.h"
#include "ui/FailurePage.h"
#include "ui/InstallChoice.h"
#include "ui/InstallerWindow.h"
#include "ui/MainWindowControls.h"
#include "ui/MainWindowLayout.h"
#include "ui/ProgressBar.h"
#include "ui/ShowPage.h"

namespace {

InstallChoice ChosenOptions(const InstallerWindow& window) {
    InstallChoice choice;
    choice.defaultBrowser = IsBoxChecked(window, kBoxDefaultBrowser);
    choice.desktopShortcut = IsBoxChecked(window, kBoxDesktopShortcut);
    choice.taskbarPin = IsBoxChecked(window, kBoxTaskbarPin);
    return choice;
}

void FillJob(InstallerWindow& window, DUduzoLogic& job) {
    wchar_t directory[kPathBufferLength] = {};
    GetWindowTextW(window.directoryBox.get(), directory, kDirectoryTextLimit);
    job.SetInstallDir(directory);
    // The worker's step reports are sent to this window.
    job.notifyWindow = window.mainWindow;
    for (uint32_t id : ChooseInstallSteps(ChosenOptions(window))) job.AddStep(InstallStepTable[id]);
}

void ShowFinished(InstallerWindow& window) {
    ShowPage(window, Page::kFinished);
    // The timer stops first, then one last tick draws the bar at its final value before the
    // auto-close timer starts.
    KillTimer(window.mainWindow, TIMER_PROGRESS);
    OnProgressTick(window);
    SetTimer(window.mainWindow, TIMER_AUTO_CLOSE, kAutoClosePeriodMs, nullptr);
    ClearInstallFailureMark();
}

void ShowFailed(InstallerWindow& window) {
    KillTimer(window.mainWindow, TIMER_PROGRESS);
    ShowPage(window, Page::kFailure);
}

}  // namespace

void StartInstall(InstallerWindow& window) {
    if (!IsBoxChecked(window, kBoxAgreeLicense)) return;
    DUduzoLogic* job = DUduzoLogic::GetInstance();
    if (!job) return;
    // A new install from the failure page waits for the previous worker first: left
    // running, it would reset the step count after the new list was filled.
    job->WaitForWorker();
    FillJob(window, *job);
    job->StartWorker();
    // The browser watch stops once the install begins.
    KillTimer(window.mainWindow, TIMER_BROWSER_WATCH);
    SetTimer(window.mainWindow, TIMER_SHRINK, kShrinkPeriodMs, nullptr);
    SetTimer(window.mainWindow, TIMER_PROGRESS, kProgressPeriodMs, nullptr);
    ShowPage(window, Page::kInstalling);
}

void OnProgressTick(InstallerWindow& window) {
    if (const DUduzoLogic* job = DUduzoLogic::GetInstance()) RefreshProgressBar(window, job->packageProgress);
}

void OnStepReport(InstallerWindow& window, WPARAM stepId, LPARAM result) {
    if (result == kStepFailed) {
        ShowFailed(window);
        return;
    }
    // Ids with no table row are ignored, as are rows that don't show the finished page.
    const InstallStepRow* step = FindInstallStep(static_cast<uint32_t>(stepId));
    if (step && step->showsFinishedPage) ShowFinished(window);
}

#include "engine/DUduzoLogic.h"

#include <process.h>

#include "path/PathText.h"

namespace {

DUduzoLogic* g_job = nullptr;

// A file of this name is removed when the job goes; the installer itself never writes it.
constexpr wchar_t kLeftoverPackageName[] = L"VyrBrowserCInstallPacket.lzma";

}  // namespace

DUduzoLogic* DUduzoLogic::GetInstance() {
    if (!g_job) g_job = new DUduzoLogic();
    return g_job;
}

void DUduzoLogic::DestroyInstance() {
    delete g_job;
    g_job = nullptr;
}

DUduzoLogic::~DUduzoLogic() {
    workerThread.reset();
    ownedHandle.reset();
    messagingClient.reset();
    // Without an install directory the name alone would point into the current folder.
    if (!installDir.empty()) DeleteFileW((installDir + kLeftoverPackageName).c_str());
}

void DUduzoLogic::SetInstallDir(const wchar_t* text) {
    if (!text) return;
    installDir = WithTrailingSeparator(text);
}

bool DUduzoLogic::StartWorker() {
    workerThread.reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &InstallThreadProc, this, 0, nullptr)));
    return workerThread.valid();
}

void DUduzoLogic::WaitForWorker() {
    if (!workerThread) return;
    WaitForSingleObject(workerThread.get(), INFINITE);
    workerThread.reset();
}

bool DUduzoLogic::AddStep(const InstallStep& step) {
    if (stepCount >= kMaxInstallSteps) return false;
    steps[stepCount++] = step;
    return true;
}

// Step 0: prepare the install folder, write the package out, unpack it and wait for the
// browser's main executable.
#include <windows.h>
#include <shlobj.h>

#include "engine/DUduzoLogic.h"
#include "engine/DirectoryPath.h"
#include "engine/InstallLayout.h"
#include "engine/InstallLog.h"
#include "engine/OldFileRemoval.h"
#include "engine/PackageDecoder.h"
#include "engine/PackageFile.h"

namespace {

// Creates the folder with its parents, or clears it when it holds an earlier install.
// Any other existing folder is unpacked over and nothing in it is deleted.
bool PrepareInstallDirectory(const std::wstring& directory) {
    if (!PathExists(directory)) {
        const int error = SHCreateDirectory(nullptr, directory.c_str());
        if (error != ERROR_SUCCESS) {
            SetLastError(static_cast<DWORD>(error));
            return false;
        }
        return true;
    }
    return !IsEarlierInstall(directory) || ClearInstallDirectory(directory);
}

bool WaitForFile(const std::wstring& path) {
    for (DWORD waited = 0;; waited += kMainExecutablePollMs) {
        if (PathExists(path)) return true;
        if (waited >= kMainExecutableWaitMs) return false;
        Sleep(kMainExecutablePollMs);
    }
}

}  // namespace

// The carried package is checked before anything changes, and the written file again as
// it is mapped, so a damaged installer or a bad write to disk installs nothing.
int DUduzoLogic::ExtractPackage() {
    packageProgress.Reset(0);
    PackageDecoder decoder;
    PackageCheckResult carried;
    CheckRecord record;
    const bool intact = CheckCarriedPackage(&record, &carried);
    if (carried.state != CheckState::NotChecked) LogPackageCheck(L"carried package", carried);
    if (!intact) return 0;
    decoder.expectedCheck = record;
    if (!PrepareInstallDirectory(installDir)) return 0;
    if (!WritePackageFile(*this)) return 0;

    const std::wstring packagePath = installDir + kPackageFileName;
    decoder.progress = &packageProgress;
    bool installed = DecodePackage(packagePath.c_str(), decoder, installDir.c_str());
    LogPackageCheck(L"package file", decoder.check);
    LogPackage(decoder.packageBytes, decoder.recordsWritten);
    if (installed && !WaitForFile(installDir + kMainExecutable)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        installed = false;
    }
    DeleteOrMoveAside(packagePath);
    return installed ? 1 : 0;
}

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

int DUduzoLogic::ExtractPackage() {
    packageProgress.Reset(0);
    if (!PrepareInstallDirectory(installDir)) return 0;
    if (!WritePackageFile(*this)) return 0;

    const std::wstring packagePath = installDir + kPackageFileName;
    PackageDecoder decoder;
    decoder.progress = &packageProgress;
    DecodePackage(packagePath.c_str(), decoder, installDir.c_str());
    LogPackage(decoder.packageBytes, decoder.recordsWritten);
    DWORD error = decoder.error;
    if (error == ERROR_SUCCESS && !WaitForFile(installDir + kMainExecutable)) error = ERROR_FILE_NOT_FOUND;
    DeleteOrMoveAside(packagePath);
    SetLastError(error);
    return error == ERROR_SUCCESS ? 1 : 0;
}

// Step 0: prepare the install folder, write the package out, unpack it and wait for the
// browser's main executable.
#include <windows.h>
#include <shlobj.h>

#include "engine/DUduzoLogic.h"
#include "engine/DirectoryPath.h"
#include "engine/InstallLayout.h"
#include "engine/InstallLog.h"
#include "engine/InstallRecord.h"
#include "engine/PackageDecoder.h"
#include "engine/PackageFile.h"

namespace {

// Creates the folder with its parents when it is missing.
bool CreateInstallDirectory(const std::wstring& directory) {
    if (PathExists(directory)) return true;
    const int error = SHCreateDirectory(nullptr, directory.c_str());
    if (error == ERROR_SUCCESS) return true;
    SetLastError(static_cast<DWORD>(error));
    return false;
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
    if (!CreateInstallDirectory(installDir)) return 0;
    // The earlier install's listed files go; a person's own files and profile stay.
    InstallRecord installRecord(installDir);
    if (!installRecord.Begin()) return 0;
    if (!installRecord.Claim(kPackageFileName) || !WritePackageFile(*this)) return 0;

    const std::wstring packagePath = installDir + kPackageFileName;
    decoder.progress = &packageProgress;
    decoder.record = &installRecord;
    DecodePackage(packagePath.c_str(), decoder, installDir.c_str());
    LogPackageCheck(L"package file", decoder.check);
    LogPackage(decoder.packageBytes, decoder.recordsWritten);
    DWORD error = decoder.error;
    if (error == ERROR_SUCCESS && !WaitForFile(installDir + kMainExecutable)) error = ERROR_FILE_NOT_FOUND;
    installRecord.Remove(kPackageFileName);
    SetLastError(error);
    return error == ERROR_SUCCESS ? 1 : 0;
}

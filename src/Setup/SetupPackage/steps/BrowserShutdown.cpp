// Step 8: end the product's processes that run from the recorded install location.
#include <windows.h>

#include <psapi.h>
#include <shlwapi.h>
#include <tlhelp32.h>

#include "engine/DUduzoLogic.h"
#include "steps/InstallLocation.h"
#include "steps/ProcessTermination.h"
#include "steps/ProductProcesses.h"
#include "product/ProductFacts.h"
#include "win/Handles.h"

namespace {

// All process rights as defined before Windows Vista.
constexpr DWORD kProcessAllAccessXp = 0x1F0FFF;
constexpr DWORD kExitWaitMs = 2000;

struct ProductPaths {
    wchar_t path[kProductImageCount][kPathCapacity + 1];
};

bool ReadRecordedLocation(wchar_t* location) {
    win::UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, UninstallKeyPath, 0, KEY_READ, key.put()) != ERROR_SUCCESS) return false;
    DWORD count = kPathCapacity;
    return QueryInstallLocation(key.get(), location, &count) == ERROR_SUCCESS && HasLocationText(location, count);
}

// The recorded directory joined with each image name (no "App" subfolder).
void BuildProductPaths(const wchar_t* location, ProductPaths* paths) {
    for (size_t i = 0; i < kProductImageCount; ++i) {
        lstrcpynW(paths->path[i], location, kPathCapacity + 1);
        PathAppendW(paths->path[i], kProductImageNames[i]);
    }
}

bool RunsFromProductPath(HANDLE process, const ProductPaths& paths) {
    wchar_t module[kPathCapacity + 1] = {};
    if (GetModuleFileNameExW(process, nullptr, module, kPathCapacity + 1) == 0) return false;
    for (const auto& path : paths.path)
        if (lstrcmpiW(module, path) == 0) return true;
    return false;
}

// Ends the entry's process when it is one of ours; false when it did not go in time.
bool EndIfProductProcess(const PROCESSENTRY32W& entry, const ProductPaths& paths) {
    if (!IsProductImageName(entry.szExeFile)) return true;
    win::UniqueHandle process(OpenProcess(kProcessAllAccessXp, FALSE, entry.th32ProcessID));
    if (!process || !RunsFromProductPath(process.get(), paths)) return true;
    return TerminateAndWait(process.get(), kExitWaitMs);
}

}  // namespace

int DUduzoLogic::CloseRunningBrowser() {
    wchar_t location[kPathCapacity + 1] = {};
    if (!ReadRecordedLocation(location)) return FALSE;
    ProductPaths paths;
    BuildProductPaths(location, &paths);

    win::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return FALSE;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    if (!Process32FirstW(snapshot.get(), &entry)) return FALSE;
    do {
        // A process that outlives its termination keeps its files busy: the install
        // cannot go on, so the step fails.
        if (!EndIfProductProcess(entry, paths)) return FALSE;
    } while (Process32NextW(snapshot.get(), &entry));
    return TRUE;
}

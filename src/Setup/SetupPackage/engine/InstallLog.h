// The install log: one UTF-8 file in the person's temporary folder that every run appends
// to, so a support person can see what happened on a customer's machine. All the log's
// words are here. Writing it never changes what the installer does: a line that can't be
// written (no temporary folder, a full disk, the file held by another program) is dropped,
// and every function leaves the thread's last error as it found it. Safe from any thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "engine/InstallStep.h"
#include "engine/PackageCheck.h"

// The log's file name in the temporary folder, after the installer.
constexpr wchar_t kInstallLogName[] = L"VyrDUduzo.log";
// The previous log, kept when the log grows past the cap at the start of a run.
constexpr wchar_t kOldInstallLogName[] = L"VyrDUduzo.old.log";

// Full path of the log in the temporary folder; empty when there is none.
std::wstring InstallLogPath();

// Starts a run's part of the log: keeps the log bounded, then writes the installer's version
// and path and the Windows version.
void LogRunStart();
// The install folder and the ids of the steps about to run.
void LogInstallStart(const std::wstring& installDir, const InstallStep* steps, uint32_t stepCount);
// The carried package: its size and how many records step 0 wrote from it.
void LogPackage(uint64_t packageBytes, uint32_t recordsWritten);
// What the package's check value showed: matched, not checked, or damaged with the value
// expected and the value found.
void LogPackageCheck(const wchar_t* what, const PackageCheckResult& check);
// One step's outcome and duration; a failed step also gets its error code and the error in
// words.
void LogStep(uint32_t stepId, bool succeeded, DWORD error, DWORD durationMs);
// Where the person left the window, e.g. "finished".
void LogWindowClosed(const wchar_t* page);
// The end of the run, after every step has ended.
void LogRunEnd(int exitCode);

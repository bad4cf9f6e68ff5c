// Running the uninstaller from a temporary copy, so that it can remove its own file.
#pragma once

#include <cstdint>
#include <string>

// Copies `program` into a fresh folder under the temporary folder and starts the copy with
// the command line of CopyCommandLine, handing it a handle to this process to wait for.
// Does not wait for the copy. False (and nothing left behind) when the copy can't be made
// or started.
bool StartTemporaryCopy(const std::wstring& program, const std::wstring& installFolder);

// Waits until the original uninstaller's process (a handle the copy inherited) has ended,
// so that its file can be deleted, and closes the handle.
void WaitForOriginal(std::uintptr_t originalProcess);

// Schedules the running copy's file and its folder for deletion when the system restarts.
// A running program can't delete its own file; the restart removes both. Windows allows
// this only to administrators: for anyone else RemoveEarlierCopies removes them later.
void ScheduleRemovalOfCopy(const std::wstring& copy);

// Removes the copies earlier uninstalls left in `temporaryFolder` (ending with a separator):
// each "VyrUninstall-*" folder that holds nothing but a file named as `program` (a path).
// A copy that still runs, and any folder holding anything else, stays.
void RemoveEarlierCopies(const std::wstring& temporaryFolder, const std::wstring& program);

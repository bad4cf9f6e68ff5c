// Running the uninstaller from a temporary copy, so that it can remove its own file, and the
// hand-off between the original uninstaller and its copy.
#pragma once

#include <string>

#include "uninstaller/CopyCommandLine.h"
#include "win/Handles.h"

// The original's view of a started copy: its process, and the event the copy sets once the
// product's files are gone.
struct StartedCopy {
    win::UniqueHandle process;
    win::UniqueHandle released;
};

// Copies `program` into a fresh folder under the temporary folder and starts the copy with
// the command line of CopyCommandLine for `request`, handing it an inheritable handle of this
// process and of a fresh release event. Does not wait for the copy. False (and nothing left
// behind) when the copy can't be made or started.
bool StartTemporaryCopy(const std::wstring& program, CopyRequest request, StartedCopy* started);

// The original's wait, whose result is its exit code: the copy's exit code when it ends
// before releasing the original, or 0 once it says that the product's files are gone (it then
// removes the original's own file, which a running program's is not, after this ends).
int WaitForCopy(const StartedCopy& copy);

// The copy's view of the original uninstaller, from the two handles it inherited.
class OriginalUninstaller {
public:
    explicit OriginalUninstaller(const CopyRequest& request);
    OriginalUninstaller(const OriginalUninstaller&) = delete;
    OriginalUninstaller& operator=(const OriginalUninstaller&) = delete;

    // The path of the original's program, or "" when the handle is no process's (a command
    // line that some other caller made up).
    std::wstring Program() const;

    // Tells the original that the product's files are gone and waits until it has ended, so
    // that its file can be deleted.
    void ReleaseAndWait();

private:
    win::UniqueHandle process_;
    win::UniqueHandle released_;
};

// Schedules the running copy's file and its folder for deletion when the system restarts.
// A running program can't delete its own file; the restart removes both. Windows allows
// this only to administrators: for anyone else RemoveEarlierCopies removes them later.
void ScheduleRemovalOfCopy(const std::wstring& copy);

// Removes the copies earlier uninstalls left in `temporaryFolder` (ending with a separator):
// each "VyrUninstall-*" folder that holds nothing but a file named as `program` (a path).
// A copy that still runs, and any folder holding anything else, stays.
void RemoveEarlierCopies(const std::wstring& temporaryFolder, const std::wstring& program);

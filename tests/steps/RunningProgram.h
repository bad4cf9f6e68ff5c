// A program started by a test, ended by the test if it is still running when the object
// goes away.
#pragma once

#include <windows.h>

#include <string>

#include "win/Handles.h"

namespace steps_test {

class RunningProgram {
public:
    // Starts `path` and waits until it takes input, so that its module list is complete.
    explicit RunningProgram(const std::wstring& path);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return process_.valid(); }
    DWORD id() const { return id_; }
    // True while the process has not ended.
    bool running() const;
    // The exit code once it has ended.
    DWORD exitCode() const;

private:
    win::UniqueHandle process_;
    DWORD id_ = 0;
};

// Ends every process whose main module is `modulePath` (for programs the shell started).
void EndProgramsRunningFrom(const std::wstring& modulePath);

// True when a mutex of that name exists now.
bool MutexExists(const wchar_t* name);

}  // namespace steps_test

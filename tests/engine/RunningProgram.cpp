/*
 * Starts a copy of the demo browser from the given path and keeps its process handle. If the copy
 * or the start fails, process_ stays empty, so running() is false and the destructor does nothing.
 * While the handle is held, the destructor kills the process and waits up to 5 s for it to end.
 */
#include "RunningProgram.h"

#include <windows.h>

namespace package_test {

RunningProgram::RunningProgram(const std::wstring& path) {
    const std::wstring demoBrowser = std::wstring(VYR_DEMO_TREE) + L"App\\VyrBrowserC.exe";
    if (!CopyFileW(demoBrowser.c_str(), path.c_str(), FALSE)) return;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return;
    // Only the process handle is kept; the thread handle is not needed.
    CloseHandle(process.hThread);
    process_.reset(process.hProcess);
    // Waits up to 5 s for the program to become idle so that it is loaded before a test checks
    // running().
    WaitForInputIdle(process_.get(), 5000);
}

RunningProgram::~RunningProgram() {
    if (!process_) return;
    TerminateProcess(process_.get(), 0);
    WaitForSingleObject(process_.get(), 5000);
}

bool RunningProgram::running() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

}  // namespace package_test

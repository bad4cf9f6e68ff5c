/*
 * Implements RunningProgram, which owns the process handle of a program it starts and terminates
 * that program on destruction if it is still running. Also implements two free helpers: one ends
 * processes by the path of their main module, and one tests whether a named mutex exists.
 */
#include "RunningProgram.h"

#include <psapi.h>
#include <tlhelp32.h>

namespace steps_test {

RunningProgram::RunningProgram(const std::wstring& path) {
    // The path is quoted so that a path with spaces stays one argument. The buffer must be
    // writable because CreateProcessW may modify its command line.
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    // On failure process_ stays empty, so started() is false and the destructor does nothing.
    if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return;
    // Only the process handle is kept; the primary thread's handle is not needed.
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
    id_ = info.dwProcessId;
    // Waits at most 10 s. The result is not checked, so a program that never takes input just
    // delays the constructor.
    WaitForInputIdle(process_.get(), 10000);
}

RunningProgram::~RunningProgram() {
    if (running()) {
        TerminateProcess(process_.get(), 1);
        // Waits up to 5 s so the process has normally finished ending before the destructor
        // returns.
        WaitForSingleObject(process_.get(), 5000);
    }
}

bool RunningProgram::running() const {
    // A zero-timeout wait returns WAIT_TIMEOUT only while the process handle is not yet signalled,
    // which means it is still running.
    return process_.valid() && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

DWORD RunningProgram::exitCode() const {
    // STILL_ACTIVE is returned both while the process runs and when GetExitCodeProcess fails.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

void EndProgramsRunningFrom(const std::wstring& modulePath) {
    win::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        win::UniqueHandle process(OpenProcess(PROCESS_ALL_ACCESS, FALSE, entry.th32ProcessID));
        wchar_t module[MAX_PATH + 1] = {};
        // Processes that cannot be opened, or whose module path cannot be read, are skipped.
        if (!process || !GetModuleFileNameExW(process.get(), nullptr, module, MAX_PATH + 1)) continue;
        // Full paths are compared without regard to case.
        if (lstrcmpiW(module, modulePath.c_str()) != 0) continue;
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), 5000);
    }
}

bool MutexExists(const wchar_t* name) {
    // Opening needs only SYNCHRONIZE. The handle is closed on return, so the check only observes
    // the mutex.
    win::UniqueHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, name));
    return mutex.valid();
}

}  // namespace steps_test

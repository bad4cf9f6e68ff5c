/*
 * Helpers for programs the shell or a step started and that the test holds no handle to. A program
 * is noticed through a named mutex it creates, and it is ended by walking a process snapshot for a
 * matching main module path, ignoring case.
 */
#include "ShellStartedPrograms.h"

#include <psapi.h>
#include <tlhelp32.h>

#include "win/Handles.h"

namespace steps_test {

bool MutexExists(const wchar_t* name) {
    win::UniqueHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, name));
    return mutex.valid();
}

bool WaitForMutex(const wchar_t* name, DWORD timeoutMs) {
    // Polls every 100 ms and stops early once the mutex exists. With a timeout of 0 only the final
    // check runs.
    for (DWORD waited = 0; waited < timeoutMs && !MutexExists(name); waited += 100) Sleep(100);
    return MutexExists(name);
}

void EndProgramsRunningFrom(const std::wstring& modulePath) {
    win::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        win::UniqueHandle process(OpenProcess(PROCESS_ALL_ACCESS, FALSE, entry.th32ProcessID));
        wchar_t module[MAX_PATH + 1] = {};
        // Processes that cannot be opened or queried are passed over rather than failing the whole
        // walk.
        if (!process || !GetModuleFileNameExW(process.get(), nullptr, module, MAX_PATH + 1)) continue;
        if (lstrcmpiW(module, modulePath.c_str()) != 0) continue;
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), 5000);
    }
}

}  // namespace steps_test

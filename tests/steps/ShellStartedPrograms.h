// Programs the shell or a step started, which the test holds no handle to: seen through
// the mutex the demo browser makes, and ended by the file they run from.
#pragma once

#include <windows.h>

#include <string>

namespace steps_test {

// True when a mutex of that name exists now.
bool MutexExists(const wchar_t* name);
// Waits up to `timeoutMs` for a mutex of that name to appear.
bool WaitForMutex(const wchar_t* name, DWORD timeoutMs);

// Ends every process whose main module is `modulePath`.
void EndProgramsRunningFrom(const std::wstring& modulePath);

}  // namespace steps_test

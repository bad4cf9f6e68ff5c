// Ending a process and making sure it has gone.
#pragma once

#include <windows.h>

// Ends `process` with exit code 0 and waits up to `waitMs` for it to go. False when it is
// still there afterwards (for example when the handle may not terminate it).
bool TerminateAndWait(HANDLE process, DWORD waitMs);

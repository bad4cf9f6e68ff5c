/*
 * Forcibly ends a process and reports whether it left before the wait ran out.
 */
#include "steps/ProcessTermination.h"

bool TerminateAndWait(HANDLE process, DWORD waitMs) {
    TerminateProcess(process, 0);
    return WaitForSingleObject(process, waitMs) != WAIT_TIMEOUT;
}

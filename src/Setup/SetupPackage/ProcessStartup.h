// What the installer process settles before its window: whether another installer runs,
// the error mode, and the compatibility assistant's mark.
#pragma once

#include <windows.h>

#include "win/Handles.h"

// Whether another installer holds the single-instance mutex, from what CreateMutexW gave:
// the handle (null when the call failed) and the thread's last error right after the call.
// A mutex made by an installer at a higher integrity level can't be opened at all, which
// counts as running too.
bool AnotherInstallerRuns(HANDLE created, DWORD lastError);

// The system shows no box of its own for a file that can't be found or a drive that holds
// no disk (an empty card reader typed into the directory box).
void SuppressSystemErrorBoxes();

// Tells the compatibility assistant the program is known: when its per-user list exists, a
// REG_DWORD 1 named after the full path of `module` (null: the executable). A path cut off
// by the path buffer (260 characters or more) would name another file and is not written.
// The key stays open as long as the returned owner.
win::UniqueRegKey MarkForCompatibilityAssistant(HMODULE module);

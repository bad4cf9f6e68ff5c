// The installer process from start to end (resources come from the executable's own
// module, GetModuleHandleW(nullptr)): one instance at a time, the window and its
// message loop, then the wait for the install worker and the ordered release.
#pragma once

#include <windows.h>

constexpr wchar_t kSingleInstanceMutexName[] = L"VyrBrowserDUduzo";

// Exit code: 0 after the window closed (or when another installer was already running),
// 1 when the window object or the main window could not be created.
int RunInstallerProcess();

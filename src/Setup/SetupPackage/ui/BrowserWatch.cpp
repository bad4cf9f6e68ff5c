#include "ui/BrowserWatch.h"

#include <windows.h>

#include "ui/InstallerWindow.h"
#include "ui/MainWindowLayout.h"
#include "win/Handles.h"

namespace {

// A mutex that exists but may not be opened by this user still counts.
bool MutexExists(const wchar_t* name) {
    win::UniqueHandle mutex(OpenMutexW(0, FALSE, name));
    return mutex.valid() || GetLastError() == ERROR_ACCESS_DENIED;
}

}  // namespace

bool IsBrowserRunning() {
    for (const wchar_t* name : kBrowserMutexNames)
        if (MutexExists(name)) return true;
    return false;
}

void WatchBrowser(InstallerWindow& window) {
    const int running = IsBrowserRunning() ? 1 : 0;
    if (running == window.browserRunning) return;
    window.browserRunning = running;
    ShowWindow(window.browserWarning.get(), running ? SW_SHOWNORMAL : SW_HIDE);
}

/*
 * Detects the browser or its updater by opening its named mutex.
 */
#include "product/BrowserRunning.h"

#include <windows.h>

#include "product/ProductFacts.h"
#include "win/Handles.h"

namespace {

bool MutexExists(const wchar_t* name) {
    win::UniqueHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, name));
    // Access denied still proves the mutex exists.
    return mutex.valid() || GetLastError() == ERROR_ACCESS_DENIED;
}

}  // namespace

bool IsBrowserRunning() { return MutexExists(kBrowserMutex) || MutexExists(kUpdaterMutex); }

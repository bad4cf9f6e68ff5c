#include "steps/ShellOpen.h"

#include <windows.h>

#include <shellapi.h>

bool ShellOpen(const wchar_t* pathOrUrl) {
    SHELLEXECUTEINFOW request = {};
    request.cbSize = sizeof(request);
    // Without this the shell shows its own error box on failure, which would hold the
    // install worker until someone closes it.
    request.fMask = SEE_MASK_FLAG_NO_UI;
    request.lpVerb = L"open";
    request.lpFile = pathOrUrl;
    // Programs that honour their show command (the browser, a web browser for the licence
    // page) would otherwise start hidden.
    request.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&request) != FALSE;
}

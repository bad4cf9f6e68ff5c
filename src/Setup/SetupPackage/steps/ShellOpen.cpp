#include "steps/ShellOpen.h"

#include <windows.h>

#include <shellapi.h>

bool ShellOpen(const wchar_t* pathOrUrl) {
    SHELLEXECUTEINFOW request = {};
    request.cbSize = sizeof(request);
    request.lpVerb = L"open";
    request.lpFile = pathOrUrl;
    request.nShow = SW_HIDE;
    return ShellExecuteExW(&request) != FALSE;
}

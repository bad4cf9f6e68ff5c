#include "steps/PinRequest.h"

#include <windows.h>

#include <objbase.h>
#include <process.h>
#include <shellapi.h>

#include "steps/WindowsVersion.h"
#include "win/Handles.h"

namespace {

struct Request {
    const wchar_t* verb;
    const wchar_t* file;
};

// The shell expects a single-threaded apartment; on its own thread the request also
// leaves the caller's apartment alone (Wine's shell uninitialises COM of a thread that is
// already in the multithreaded apartment when it runs an unknown verb).
unsigned __stdcall RunRequest(void* argument) {
    const auto* request = static_cast<const Request*>(argument);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ShellExecuteW(nullptr, request->verb, request->file, nullptr, nullptr, SW_HIDE);
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}

}  // namespace

void RequestPin(const wchar_t* verb, const std::wstring& file) {
    if (GetWindowsVersion() < kFirstVersionWithPins) return;
    Request request{verb, file.c_str()};
    win::UniqueHandle thread(
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, RunRequest, &request, 0, nullptr)));
    if (thread) WaitForSingleObject(thread.get(), INFINITE);
}

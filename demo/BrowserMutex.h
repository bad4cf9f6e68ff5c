// The mutex the demo browser holds while it runs; the uninstaller looks for it.
#pragma once

constexpr wchar_t kBrowserMutex[] = L"VyrBrowserC.exe";

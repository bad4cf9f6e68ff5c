// Asking the shell to pin a shortcut to the start menu or the taskbar.
#pragma once

#include <string>

// Requests `verb` ("startpin", "taskbarpin") on `file` where the system knows pins. The
// answer is not looked at: a pin is optional.
void RequestPin(const wchar_t* verb, const std::wstring& file);

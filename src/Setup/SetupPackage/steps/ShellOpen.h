// The shell's "open" verb.
#pragma once

// Opens a file or an address with the shell (no owner window, show command SW_SHOWNORMAL, no
// error box from the shell); true when the shell reports success.
bool ShellOpen(const wchar_t* pathOrUrl);

// The uninstaller's run: the original asks and hands over to a temporary copy; the copy
// removes the install and reports.
#pragma once

// Runs the uninstaller for its command line (the whole of it, program name first) and
// returns the process's exit code (ExitCodeOf an UninstallResult).
int RunUninstaller(const wchar_t* commandLine);

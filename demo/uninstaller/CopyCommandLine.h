// The command line the uninstaller gives its temporary copy, and reading it back.
#pragma once

#include <cstdint>
#include <string>

// What the temporary copy is told: the install folder to remove, and the inherited handle
// of the original uninstaller's process, whose end it waits for before touching its file.
struct CopyRequest {
    std::wstring installFolder;
    std::uintptr_t originalProcess = 0;
};

// One argument quoted for the documented command-line splitting (CommandLineToArgvW and
// the C runtime): backslashes before a quote or the closing quote are doubled.
std::wstring QuoteArgument(const std::wstring& argument);

// "COPY" --remove-install "FOLDER" --after-process HANDLE
std::wstring CopyCommandLine(const std::wstring& copyPath, const CopyRequest& request);

// True, with the request filled in, when `commandLine` is a copy's command line as made by
// CopyCommandLine; false for anything else (the original's own start).
bool ParseCopyCommandLine(const wchar_t* commandLine, CopyRequest* request);

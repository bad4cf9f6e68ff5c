// The command line the uninstaller gives its temporary copy, and reading it back.
#pragma once

#include <cstdint>
#include <string>

// What the temporary copy is told: the install folder to remove, whether the person asked to
// remove their browsing data too, and two handles it inherits from the original
// uninstaller: its process (whose image names the install and whose end the copy waits for
// before removing its file) and an event the copy sets once the product's files are gone.
struct CopyRequest {
    std::wstring installFolder;
    std::uintptr_t originalProcess = 0;
    std::uintptr_t releaseEvent = 0;
    bool removeProfile = false;
};

// One argument quoted for the documented command-line splitting (CommandLineToArgvW and
// the C runtime): backslashes before a quote or the closing quote are doubled.
std::wstring QuoteArgument(const std::wstring& argument);

// "COPY" --remove-install "FOLDER" --after-process HANDLE --release-event HANDLE
//        --user-data keep|remove
std::wstring CopyCommandLine(const std::wstring& copyPath, const CopyRequest& request);

// True, with the request filled in, when `commandLine` is a copy's command line as made by
// CopyCommandLine; false for anything else (the original's own start).
bool ParseCopyCommandLine(const wchar_t* commandLine, CopyRequest* request);

// unpack PACKAGE OUTDIR: decodes a package file into a folder the way the installer does,
// so a package can be checked before it ships. It says first whether the package matched the
// check value it carries, or carries none. Exit code 0 when every record was written; a
// failure names the record it stopped at, when there is one, and the reason in words.
#include <windows.h>

#include <cstdio>
#include <string>

#include "engine/InstallLogText.h"
#include "engine/PackageDecoder.h"
#include "path/PathText.h"
#include "win/ErrorText.h"

namespace {

// A record's stored name as the installer reads it: in the system's ANSI code page.
std::wstring AnsiText(const std::string& text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// What the decoder means by the codes it sets itself; the system's words for the rest.
struct OwnReason {
    DWORD error;
    const wchar_t* words;
};
constexpr OwnReason kOwnReasons[] = {
    {ERROR_INVALID_DATA, L"the package is damaged: its stream ends early or does not decode"},
    {ERROR_CRC, L"the package is damaged: its bytes do not match its check value"},
    {ERROR_INVALID_NAME, L"Windows can't hold this name: it has a character such as : * ? \" < > |, names a device "
                         L"such as CON, ends with a dot or a space, or leaves the folder"},
    {ERROR_FILENAME_EXCED_RANGE, L"its path below the output folder is longer than the 259 characters Windows takes"},
};

std::wstring Reason(DWORD error) {
    for (const OwnReason& reason : kOwnReasons)
        if (reason.error == error) return reason.words;
    return win::ErrorText(error);
}

// One line on standard output: to a console as UTF-16, elsewhere as UTF-8.
void PrintLine(const std::wstring& line) {
    const std::wstring withEnd = line + L"\n";
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(output, &mode)) {
        WriteConsoleW(output, withEnd.c_str(), static_cast<DWORD>(withEnd.size()), &written, nullptr);
        return;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, withEnd.c_str(), static_cast<int>(withEnd.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, withEnd.c_str(), static_cast<int>(withEnd.size()), utf8.data(), size, nullptr,
                        nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

std::wstring FailureLine(const wchar_t* package, const std::wstring& outputDir, const PackageDecoder& decoder,
                         DWORD error) {
    const std::wstring reason = Reason(error) + L" (error " + std::to_wstring(error) + L")";
    if (decoder.failedRecord.empty())
        return L"unpack: failed to unpack " + std::wstring(package) + L" into " + outputDir + L": " + reason;
    return L"unpack: failed at record \"" + AnsiText(decoder.failedRecord) + L"\" of " + package + L": " + reason +
           L"; " + std::to_wstring(decoder.recordsWritten) + L" records written into " + outputDir;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: unpack PACKAGE OUTDIR\n");
        return 1;
    }
    const std::wstring outputDir = WithTrailingSeparator(argv[2]);
    PackageDecoder decoder;
    const bool unpacked = DecodePackage(argv[1], decoder, outputDir.c_str());
    if (decoder.packageBytes > 0) PrintLine(L"unpack: package " + PackageCheckText(decoder.check));
    if (!unpacked) {
        PrintLine(FailureLine(argv[1], outputDir, decoder, decoder.error));
        return 1;
    }
    PrintLine(L"unpack: unpacked " + std::to_wstring(decoder.recordsWritten) + L" records of " + argv[1] + L" into " +
              outputDir + L" (names read in ANSI code page " + std::to_wstring(GetACP()) + L")");
    return 0;
}

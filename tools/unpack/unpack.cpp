// unpack PACKAGE OUTDIR: decodes a package file into a folder the way the installer does,
// so a package can be checked before it ships. Exit code 0 when every record was written.
#include <windows.h>

#include <cstdio>
#include <string>

#include "engine/PackageDecoder.h"

namespace {

std::wstring WithTrailingSeparator(std::wstring directory) {
    if (directory.empty() || (directory.back() != L'\\' && directory.back() != L'/')) directory += L'\\';
    return directory;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: unpack PACKAGE OUTDIR\n");
        return 1;
    }
    const std::wstring outputDir = WithTrailingSeparator(argv[2]);
    PackageDecoder decoder;
    if (!DecodePackage(argv[1], decoder, outputDir.c_str())) {
        std::wprintf(L"unpack: failed to unpack %ls into %ls (error %lu)\n", argv[1], outputDir.c_str(),
                     GetLastError());
        return 1;
    }
    std::wprintf(L"unpack: unpacked %ls into %ls\n", argv[1], outputDir.c_str());
    return 0;
}

/*
 * Holds the product's image names and matches a process's file name against them, folding only
 * ASCII capitals to lower case.
 */
#include "steps/ProductProcesses.h"

const wchar_t* const kProductImageNames[kProductImageCount] = {L"VyrBrowserC.exe", L"VyrWeb.exe", L"VyrUpdate.exe"};

namespace {

wchar_t FoldAscii(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool EqualFoldingAscii(const wchar_t* a, const wchar_t* b) {
    for (; *a != L'\0' && *b != L'\0'; ++a, ++b)
        if (FoldAscii(*a) != FoldAscii(*b)) return false;
    // Both strings must end together, so "VyrWeb.exe2" does not match "VyrWeb.exe".
    return *a == *b;
}

}  // namespace

bool IsProductImageName(const wchar_t* fileName) {
    for (const wchar_t* name : kProductImageNames)
        if (EqualFoldingAscii(fileName, name)) return true;
    return false;
}

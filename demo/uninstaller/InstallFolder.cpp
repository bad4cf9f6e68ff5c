#include "uninstaller/InstallFolder.h"

#include <windows.h>

#include "path/PathText.h"
#include "product/ProductFacts.h"

namespace {

// Backslashes only, no trailing separator, so that paths compare as strings.
std::wstring Canonical(const std::wstring& path) {
    std::wstring canonical = path;
    for (wchar_t& c : canonical)
        if (c == L'/') c = L'\\';
    while (!canonical.empty() && canonical.back() == L'\\') canonical.pop_back();
    return canonical;
}

// File names compare the way the file system compares them: without regard to case.
bool SameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

}  // namespace

std::wstring InstallFolderOf(const std::wstring& programPath) {
    // The package puts the uninstaller one folder below the install folder.
    const std::wstring programFolder = Canonical(FolderPartOf(programPath));
    const std::wstring installFolder = FolderPartOf(programFolder);
    const std::wstring expectedFolder = Canonical(FolderPartOf(kUninstallerRelativePath));
    if (installFolder.size() < 3 || !SameName(programFolder.substr(installFolder.size()), expectedFolder))
        return L"";
    return installFolder;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    const std::wstring left = Canonical(a);
    return !left.empty() && SameName(left, Canonical(b));
}

std::wstring CanonicalFolder(const std::wstring& folder) { return Canonical(folder) + L"\\"; }

bool IsBelowFolder(const std::wstring& path, const std::wstring& folder) {
    const std::wstring inner = Canonical(path);
    const std::wstring outer = Canonical(folder) + L"\\";
    return outer.size() > 1 && inner.size() > outer.size() && SameName(inner.substr(0, outer.size()), outer);
}

std::wstring RegisteredFolder(const std::wstring& installLocation, const std::wstring& uninstallString) {
    return installLocation.empty() ? InstallFolderOf(uninstallString) : installLocation;
}
